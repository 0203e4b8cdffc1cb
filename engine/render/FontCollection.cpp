/*
 * Finds fonts for characters and rasterises their glyphs, through ordered chains of fallback
 * faces, one chain set per CJK family. A caller asks FindFaceFor for a chain index, GetFace for
 * the face at a pixel size, then GetGlyph for the pixels; each step caches its result. GetChain
 * builds a chain on first use, from faces FindChainsAhead left in the mutex-guarded Ahead() store
 * or by looking them up on the spot. When a file fails to open, GetFace marks the entry and drops
 * the cached lookups, so the character must be looked up again.
 */
#include "engine/render/FontCollection.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

constexpr const char* CJK_SIMPLIFIED = "Noto Sans CJK SC";

constexpr size_t MAX_CACHED_GLYPHS = 60000;
// What the map keeps beside a glyph's pixels.
constexpr size_t GLYPH_ENTRY_BYTES = 96;

// Characters shown as emoji by default: pictographs, emoticons, transport
// and map symbols, flags (regional indicators), skin tones and the
// dingbats and miscellaneous symbols that are emoji. They come from the
// colour face before any black-and-white face that also has them.
bool IsEmojiCodepoint(uint32_t cp) {
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) ||
           (cp >= 0x2300 && cp <= 0x23FF) || (cp >= 0x2B00 && cp <= 0x2BFF) || cp == 0x3030 || cp == 0x303D ||
           cp == 0x3297 || cp == 0x3299 || cp == 0x2122 || cp == 0x2139 || (cp >= 0x2194 && cp <= 0x21AA) ||
           cp == 0x24C2 || cp == 0x25B6 || cp == 0x25C0 || (cp >= 0x25AA && cp <= 0x25AB) ||
           (cp >= 0x25FB && cp <= 0x25FE) || cp == 0x2934 || cp == 0x2935;
}

// Chains looked up ahead (FindChainsAhead), by style and CJK family, until
// the collection takes them; an entry without faces is being looked up.
struct ChainsAhead {
    std::mutex mutex;
    std::condition_variable found;
    // A missing key means nobody asked or the faces were already taken; an empty optional means a
    // lookup is under way; a filled one is ready to take.
    std::map<std::pair<int, std::string>, std::optional<std::vector<FoundFace>>> chains;
};
ChainsAhead& Ahead() {
    static ChainsAhead ahead;
    return ahead;
}

// The faces looked up ahead for the chain, waiting for a lookup under way;
// nothing when none was asked for.
std::optional<std::vector<FoundFace>> TakeChainFoundAhead(FontStyle style, const std::string& cjkFamily) {
    ChainsAhead& ahead = Ahead();
    std::unique_lock lock(ahead.mutex);
    const auto it = ahead.chains.find({static_cast<int>(style), cjkFamily});
    if (it == ahead.chains.end()) return std::nullopt;
    // Waiting releases the mutex, which the looking thread needs to store its faces. The iterator
    // stays valid meanwhile, as inserting other keys into a std::map moves nothing.
    ahead.found.wait(lock, [&] { return it->second.has_value(); });
    std::optional<std::vector<FoundFace>> faces = std::move(it->second);
    ahead.chains.erase(it);
    return faces;
}

}  // namespace

void FontCollection::FindChainsAhead(std::string_view tag) {
    // The constructor runs fontdiscovery::Start, which has to come before the FindChain calls
    // below.
    Get();
    const std::string family = CjkFamilyFor(tag);
    ChainsAhead& ahead = Ahead();
    for (int style = 0; style < 3; ++style) {
        const std::pair<int, std::string> key{style, family};
        {
            std::lock_guard lock(ahead.mutex);
            // Inserting the empty entry claims the key: from here on a taker waits for the faces
            // instead of searching itself.
            if (!ahead.chains.try_emplace(key).second) continue;  // asked already
        }
        // The slow search runs without the lock, so the main thread can take another style's
        // finished chain in the meantime.
        std::vector<FoundFace> faces = fontdiscovery::FindChain(static_cast<FontStyle>(style), family);
        std::lock_guard lock(ahead.mutex);
        ahead.chains[key] = std::move(faces);
        ahead.found.notify_all();
    }
}

// Owns one mapping and unmaps it when destroyed. MapFile creates it after mmap has succeeded, so
// data is not MAP_FAILED here.
struct FontCollection::MappedFile {
    void* data = nullptr;
    size_t size = 0;
    ~MappedFile() {
        if (data != nullptr) munmap(data, size);
    }
};

const FontCollection::MappedFile* FontCollection::MapFile(const std::string& path) {
    // A null result is stored too, so a file that could not be mapped is not tried again; GetFace
    // then opens it by name.
    if (auto it = mappedFiles.find(path); it != mappedFiles.end()) return it->second.get();
    std::unique_ptr<MappedFile> mapped;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // Empty files are left out because mmap rejects a length of zero.
    if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0) {
        void* data = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            mapped = std::make_unique<MappedFile>();
            mapped->data = data;
            mapped->size = static_cast<size_t>(info.st_size);
        }
    }
    // A mapping stays valid after its descriptor is closed, so no descriptor is held per font.
    if (fd >= 0) close(fd);
    return (mappedFiles[path] = std::move(mapped)).get();
}

FontCollection& FontCollection::Get() {
    static FontCollection instance;
    return instance;
}

FontCollection::FontCollection() {
    // Made first, so it is still there when the collection goes at exit.
    Ahead();
    if (FT_Init_FreeType(&library) != 0) {
        LogError("FreeType could not start; texts will be empty");
        // With a null library GetFace returns nullptr for every request, while chains and coverage
        // still work.
        library = nullptr;
    }
    fontdiscovery::Start();
}

FontCollection::~FontCollection() {
    for (auto& set : chainSets) {
        for (Chain& chain : set->chains) {
            for (Entry& e : chain.entries) {
                for (auto& [size, sized] : e.sizes) {
                    // The HarfBuzz font holds its own reference to the face, so both references
                    // must be dropped before the face is really freed.
                    if (sized->font != nullptr) hb_font_destroy(sized->font);
                    if (sized->face != nullptr) FT_Done_Face(sized->face);
                }
            }
        }
    }
    chainSets.clear();  // the coverages go before their source stops
    {
        // Chains looked up but not taken also hold coverages, which must go before
        // fontdiscovery::Stop.
        std::lock_guard lock(Ahead().mutex);
        Ahead().chains.clear();
    }
    if (library != nullptr) FT_Done_FreeType(library);
    // Faces opened from memory read the mapping directly, so it is unmapped after FreeType has
    // finished with them.
    mappedFiles.clear();
    fontdiscovery::Stop();
}

const char* FontCollection::CjkFamilyFor(std::string_view tag) {
    // Subtags, lower case: "zh_Hant_TW" -> zh, hant, tw.
    std::vector<std::string> subtags(1);
    for (char c : tag) {
        if (c == '-' || c == '_') {
            subtags.emplace_back();
        } else {
            // The cast to unsigned char matters: std::tolower is undefined for negative values
            // other than EOF.
            subtags.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (subtags[0] == "ja") return "Noto Sans CJK JP";
    if (subtags[0] == "ko") return "Noto Sans CJK KR";
    if (subtags[0] == "zh") {
        // An explicit script decides; without one, the regions that write
        // Traditional characters do.
        for (size_t i = 1; i < subtags.size(); ++i) {
            if (subtags[i] == "hans") return CJK_SIMPLIFIED;
            if (subtags[i] == "hant") return "Noto Sans CJK TC";
        }
        for (size_t i = 1; i < subtags.size(); ++i) {
            if (subtags[i] == "tw" || subtags[i] == "hk" || subtags[i] == "mo") return "Noto Sans CJK TC";
        }
    }
    return CJK_SIMPLIFIED;
}

void FontCollection::SetLanguage(std::string_view tag) {
    language.assign(tag);
    const std::string family = CjkFamilyFor(tag);
    // Going from "en" to "fr" records the new tag but keeps the chains and their version, as both
    // tags map to the same family.
    if (current != nullptr && current->cjkFamily == family) return;
    ChainSet* found = nullptr;
    for (auto& set : chainSets) {
        // Going back to an earlier language finds its set again, with the chains and open faces it
        // already has.
        if (set->cjkFamily == family) found = set.get();
    }
    if (found == nullptr) {
        // Sets are held by pointer, so growing the vector leaves current and references to their
        // chains valid.
        chainSets.push_back(std::make_unique<ChainSet>());
        found = chainSets.back().get();
        found->cjkFamily = family;
    }
    // Choosing the first chains is no switch: nothing was laid out before.
    if (current != nullptr) ++chainsVersion;
    current = found;
}

FontCollection::Chain& FontCollection::GetChain(FontStyle style) {
    if (current == nullptr) SetLanguage(language);
    Chain& chain = current->chains[static_cast<int>(style)];
    if (!chain.built) {
        // Set before building, so a chain that comes out empty is not searched for again at each
        // call.
        chain.built = true;
        BuildChain(style, current->cjkFamily, chain);
    }
    return chain;
}

void FontCollection::BuildChain(FontStyle style, const std::string& cjkFamily, Chain& chain) {
    std::optional<std::vector<FoundFace>> ahead = TakeChainFoundAhead(style, cjkFamily);
    std::vector<FoundFace> faces = ahead ? std::move(*ahead) : fontdiscovery::FindChain(style, cjkFamily);
    // The chain stays empty, without an emoji entry either: FindFaceFor then returns -1 and
    // GetFace nullptr.
    if (faces.empty()) {
        LogError("No fonts found; texts will be empty");
        return;
    }
    for (FoundFace& found : faces) {
        Entry e;
        e.file = std::move(found.file);
        e.index = found.index;
        e.family = std::move(found.family);
        e.coverage = std::move(found.coverage);
        chain.entries.push_back(std::move(e));
    }
    AddColorEmojiFace(chain);
}

void FontCollection::AddColorEmojiFace(Chain& chain) {
    // Looked up once; every chain shares the face.
    static const FoundFace emoji = fontdiscovery::FindColorEmoji();
    if (emoji.file.empty() || !emoji.coverage) return;
    Entry e;
    e.file = emoji.file;
    e.index = emoji.index;
    e.family = emoji.family;
    e.coverage = emoji.coverage;
    e.color = true;
    // The size before the push is the new entry's index. Coming last, the emoji face serves
    // ordinary characters after all plain faces have been tried.
    chain.emoji = static_cast<int>(chain.entries.size());
    chain.entries.push_back(std::move(e));
}

int FontCollection::GetColorEmojiIndex(FontStyle style) {
    Chain& chain = GetChain(style);
    // A face that failed to open counts as absent, so the answer can turn to -1 during a run.
    if (chain.emoji < 0 || chain.entries[chain.emoji].failed) return -1;
    return chain.emoji;
}

int FontCollection::GetChainLength(FontStyle style) {
    return static_cast<int>(GetChain(style).entries.size());
}

std::string FontCollection::GetFamilyName(FontStyle style, int index) {
    Chain& chain = GetChain(style);
    if (index < 0 || index >= static_cast<int>(chain.entries.size())) return {};
    return chain.entries[index].family;
}

// Tries the cached answer, then the colour face for emoji, then the chain in order. The answer
// rests on coverage data alone; no font file is opened here.
int FontCollection::FindFaceFor(FontStyle style, uint32_t codepoint) {
    Chain& chain = GetChain(style);
    if (auto it = chain.lookup.find(codepoint); it != chain.lookup.end()) return it->second;
    int found = -1;
    if (chain.emoji >= 0 && IsEmojiCodepoint(codepoint)) {
        const Entry& e = chain.entries[chain.emoji];
        if (!e.failed && e.coverage->Has(codepoint)) found = chain.emoji;
    }
    for (size_t i = 0; found < 0 && i < chain.entries.size(); ++i) {
        const Entry& e = chain.entries[i];
        if (!e.failed && e.coverage->Has(codepoint)) {
            found = static_cast<int>(i);
            break;
        }
    }
    // Control characters are not reported. The record is shared by all styles and languages, so a
    // character is logged once for the whole collection.
    if (found < 0 && codepoint >= 0x20 && !reportedMissing[codepoint]) {
        reportedMissing[codepoint] = true;
        // Room for "U+", up to eight digits and the terminator.
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", codepoint);
        LogError(std::string("No installed font has a glyph for ") + hex);
    }
    // Misses are cached as -1 as well, which spares another walk through the chain. GetFace clears
    // this map when a face drops out.
    chain.lookup[codepoint] = found;
    return found;
}

bool FontCollection::HasCharacter(FontStyle style, int index, uint32_t codepoint) {
    Chain& chain = GetChain(style);
    if (index < 0 || index >= static_cast<int>(chain.entries.size())) return false;
    const Entry& e = chain.entries[index];
    // Asks this one face directly, past the lookup cache, which knows just the chosen face of a
    // character.
    return !e.failed && e.coverage->Has(codepoint);
}

std::vector<uint32_t> FontCollection::FindMissingCharacters(std::string_view text, FontStyle style) {
    std::vector<uint32_t> missing;
    for (const DecodedChar& c : DecodeUtf8(text)) {
        if (c.codepoint < 0x20) continue;
        // FindFaceFor also caches and logs, so checking a text here reports its missing characters
        // too.
        if (FindFaceFor(style, c.codepoint) < 0 &&
            std::find(missing.begin(), missing.end(), c.codepoint) == missing.end()) {
            missing.push_back(c.codepoint);
        }
    }
    return missing;
}

// Opens chain[index] at a size and keeps it in the entry. The pointer stays valid until the
// collection is destroyed, since neither a language change nor ClearGlyphCache removes a
// SizedFace.
SizedFace* FontCollection::GetFace(FontStyle style, int index, int pixelSize) {
    Chain& chain = GetChain(style);
    if (library == nullptr || index < 0 || index >= static_cast<int>(chain.entries.size())) return nullptr;
    Entry& e = chain.entries[index];
    if (e.failed) return nullptr;
    // Zero and negative sizes share the cache entry of size 1.
    pixelSize = std::max(1, pixelSize);
    if (auto it = e.sizes.find(pixelSize); it != e.sizes.end()) return it->second.get();
    FT_Face face = nullptr;
    // Every size of a file reads one mapping of it: a face opened by name
    // maps the whole file again, and each mapping counts in full.
    const MappedFile* mapped = MapFile(e.file);
    const FT_Error opened = mapped != nullptr
                                ? FT_New_Memory_Face(library, static_cast<const FT_Byte*>(mapped->data),
                                                     static_cast<FT_Long>(mapped->size), e.index, &face)
                                : FT_New_Face(library, e.file.c_str(), e.index, &face);
    if (opened != 0) {
        LogError("Cannot open the font " + e.file + "; going on with the next one");
        // The mark covers the entry at all sizes: later calls return early, and FindFaceFor passes
        // over it.
        e.failed = true;
        // Characters found in this face before must look again.
        chain.lookup.clear();
        return nullptr;
    }
    auto sized = std::make_unique<SizedFace>();
    sized->face = face;
    sized->pixelSize = pixelSize;
    // A colour face without fixed sizes takes the other branch and is sized like an outline font,
    // with bitmapScale left at 1.
    if (e.color && FT_HAS_FIXED_SIZES(face) && face->num_fixed_sizes > 0) {
        // A bitmap font: the smallest strike at least as large as wanted
        // (scaled down looks best), else the largest there is.
        const FT_Pos want = static_cast<FT_Pos>(pixelSize) * 64;
        int strike = -1, largest = 0;
        for (int i = 0; i < face->num_fixed_sizes; ++i) {
            const FT_Pos ppem = face->available_sizes[i].y_ppem;
            if (ppem > face->available_sizes[largest].y_ppem) largest = i;
            if (ppem >= want && (strike < 0 || ppem < face->available_sizes[strike].y_ppem)) strike = i;
        }
        if (strike < 0) strike = largest;
        FT_Select_Size(face, strike);
        const float strikePixels = face->available_sizes[strike].y_ppem / 64.0f;
        sized->bitmapScale = strikePixels > 0 ? pixelSize / strikePixels : 1.0f;
        // Advances come from the font's own metrics at the wanted size.
        sized->font = hb_ft_font_create_referenced(face);
        hb_ot_font_set_funcs(sized->font);
        // In 64ths of a pixel, as FreeType's own positions are: 20 pixels give 1280. Both kinds of
        // face thus report advances in the same unit.
        hb_font_set_scale(sized->font, pixelSize * 64, pixelSize * 64);
    } else {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        sized->font = hb_ft_font_create_referenced(face);
        // Must match the load flags in GetGlyph, or advances could be hinted differently from the
        // bitmaps drawn.
        hb_ft_font_set_load_flags(sized->font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
    }
    sized->color = e.color;
    // Read after the size is chosen, since that call fills these metrics. For a strike they
    // describe the strike, and bitmapScale brings them to the wanted size.
    sized->ascender = face->size->metrics.ascender / 64.0f * sized->bitmapScale;
    sized->descender = face->size->metrics.descender / 64.0f * sized->bitmapScale;
    sized->lineHeight = face->size->metrics.height / 64.0f * sized->bitmapScale;
    SizedFace* result = sized.get();
    e.sizes[pixelSize] = std::move(sized);
    return result;
}

// Returns the cached glyph or rasterises it now. The reference holds until the glyph cache is
// cleared, which a later call for another glyph may do, so use it before asking for the next one.
const GlyphBitmap& FontCollection::GetGlyph(SizedFace& sized, uint32_t glyphIndex) {
    if (auto it = sized.glyphs.find(glyphIndex); it != sized.glyphs.end()) return it->second;
    // Checked before the insertion, so clearing cannot remove the glyph about to be returned. The
    // cache may therefore pass its limit by one glyph.
    if (glyphCount > MAX_CACHED_GLYPHS || glyphBytes > GLYPH_CACHE_BYTES) ClearGlyphCache();
    // The entry exists before loading starts: a glyph that fails to load stays cached as an empty
    // bitmap and is not tried again.
    GlyphBitmap& g = sized.glyphs[glyphIndex];
    ++glyphCount;
    glyphBytes += GLYPH_ENTRY_BYTES;
    FT_Face face = sized.face;
    if (sized.color) {
        if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_COLOR) == 0) RasteriseColorGlyph(sized, g);
        glyphBytes += g.alpha.size() + g.rgba.size();
        return g;
    }
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return g;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = face->glyph->bitmap_left;
    // FreeType measures bitmap_top upwards from the baseline, while top grows downwards: a glyph
    // reaching 12 pixels above the baseline gets -12.
    g.top = -face->glyph->bitmap_top;
    g.alpha.resize(static_cast<size_t>(g.width) * g.height);
    glyphBytes += g.alpha.size();
    for (int y = 0; y < g.height; ++y) {
        // Rows are pitch bytes apart, which can differ from the width because of padding.
        const uint8_t* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            uint8_t v;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                // One bit per pixel, the leftmost in the highest bit: x = 10 reads byte 1 with
                // mask 0x20.
                v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else {
                v = row[x];
            }
            g.alpha[static_cast<size_t>(y) * g.width + x] = v;
        }
    }
    return g;
}

// Works on the glyph GetGlyph has just loaded into the face's slot, so no other load may come
// between. An early return leaves g empty.
void FontCollection::RasteriseColorGlyph(SizedFace& sized, GlyphBitmap& g) {
    FT_GlyphSlot slot = sized.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    const int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
    if (sw == 0 || sh == 0) return;
    const float scale = sized.bitmapScale;
    // At least one pixel each way, so a small glyph does not vanish when scaled down.
    g.width = std::max(1, static_cast<int>(std::lround(sw * scale)));
    g.height = std::max(1, static_cast<int>(std::lround(sh * scale)));
    g.left = static_cast<int>(std::lround(slot->bitmap_left * scale));
    g.top = -static_cast<int>(std::lround(slot->bitmap_top * scale));
    const size_t n = static_cast<size_t>(g.width) * g.height;
    g.alpha.assign(n, 0);
    g.rgba.assign(n * 4, 0);
    // Each target pixel averages the source pixels it covers (premultiplied
    // colours average correctly); enlarging repeats the nearest pixel.
    for (int y = 0; y < g.height; ++y) {
        // Shrinking 5 rows to 2 averages rows 0-1, then 2-4. Enlarging 2 rows to 4 uses rows 0, 0,
        // 1, 1. The max on y1 guarantees one source row, which keeps the divisor count above zero.
        const int y0 = std::min(sh - 1, static_cast<int>(y * sh / g.height));
        const int y1 = std::max(y0 + 1, std::min(sh, static_cast<int>((y + 1) * sh / g.height)));
        for (int x = 0; x < g.width; ++x) {
            const int x0 = std::min(sw - 1, static_cast<int>(x * sw / g.width));
            const int x1 = std::max(x0 + 1, std::min(sw, static_cast<int>((x + 1) * sw / g.width)));
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(sy) * bm.pitch;
                for (int sx = x0; sx < x1; ++sx) {
                    if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
                        const uint8_t* p = row + sx * 4;  // premultiplied B, G, R, A
                        sum[0] += p[2];
                        sum[1] += p[1];
                        sum[2] += p[0];
                        sum[3] += p[3];
                    } else {
                        // A plain coverage bitmap from a colour face: black.
                        const uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                              ? ((row[sx >> 3] & (0x80 >> (sx & 7))) ? 255 : 0)
                                              : row[sx];
                        sum[3] += v;
                    }
                }
            }
            const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            const size_t i = static_cast<size_t>(y) * g.width + x;
            // Rounding down all four alike keeps colour no greater than alpha, as premultiplied
            // pixels require.
            for (int c = 0; c < 4; ++c) g.rgba[i * 4 + c] = static_cast<uint8_t>(sum[c] / count);
            g.alpha[i] = g.rgba[i * 4 + 3];
        }
    }
}

// Empties the glyph maps of all chain sets, earlier languages included, because the two counters
// cover them all. SizedFace pointers stay valid; references from GetGlyph do not.
void FontCollection::ClearGlyphCache() {
    for (auto& set : chainSets) {
        for (Chain& chain : set->chains) {
            for (Entry& e : chain.entries) {
                for (auto& [size, sized] : e.sizes) sized->glyphs.clear();
            }
        }
    }
    glyphCount = 0;
    glyphBytes = 0;
}

}  // namespace engine
