#include "engine/render/FontCollection.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

// Preferred families per style, most wanted first. Fontconfig adds every
// other installed face that covers something these lack.
struct ChainRequest {
    std::vector<const char*> families;
    int weight;
};

const ChainRequest& RequestFor(FontStyle style) {
    static const std::vector<const char*> fallback = {
        "Noto Sans",         "Noto Sans CJK SC", "Noto Sans Thai",   "Noto Sans Devanagari",
        "Noto Sans Bengali", "Noto Sans Arabic", "Noto Sans Hebrew", "DejaVu Sans"};
    static const ChainRequest requests[3] = {
        {{"Roboto"}, FC_WEIGHT_REGULAR},
        {{"Roboto"}, FC_WEIGHT_BOLD},
        {{"Roboto Black", "Roboto"}, FC_WEIGHT_BLACK},
    };
    static bool merged = false;
    static ChainRequest full[3];
    if (!merged) {
        for (int i = 0; i < 3; ++i) {
            full[i] = requests[i];
            full[i].families.insert(full[i].families.end(), fallback.begin(), fallback.end());
        }
        merged = true;
    }
    return full[static_cast<int>(style)];
}

constexpr size_t MAX_CACHED_GLYPHS = 60000;

}  // namespace

FontCollection& FontCollection::Get() {
    static FontCollection instance;
    return instance;
}

FontCollection::FontCollection() {
    if (FT_Init_FreeType(&library) != 0) {
        LogError("FreeType could not start; texts will be empty");
        library = nullptr;
    }
    FcInit();
}

FontCollection::~FontCollection() {
    for (Chain& chain : chains) {
        for (Entry& e : chain.entries) {
            for (auto& [size, sized] : e.sizes) {
                if (sized->font != nullptr) hb_font_destroy(sized->font);
                if (sized->face != nullptr) FT_Done_Face(sized->face);
            }
            if (e.charset != nullptr) FcCharSetDestroy(e.charset);
        }
    }
    if (library != nullptr) FT_Done_FreeType(library);
    // Gives fontconfig's caches back, so leak checkers see only real leaks.
    FcFini();
}

FontCollection::Chain& FontCollection::GetChain(FontStyle style) {
    Chain& chain = chains[static_cast<int>(style)];
    if (!chain.built) {
        chain.built = true;
        BuildChain(style, chain);
    }
    return chain;
}

void FontCollection::BuildChain(FontStyle style, Chain& chain) {
    const ChainRequest& request = RequestFor(style);
    FcPattern* pattern = FcPatternCreate();
    for (const char* family : request.families) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, request.weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    if (set == nullptr || set->nfont == 0) {
        LogError("Fontconfig found no fonts; texts will be empty");
        if (set != nullptr) FcFontSetDestroy(set);
        return;
    }
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        FcBool scalable = FcTrue, color = FcFalse;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        FcPatternGetBool(font, FC_COLOR, 0, &color);
        // Bitmap-only and colour (emoji) faces do not scale to our sizes
        // through the plain coverage rasteriser.
        if (!scalable || color) continue;
        Entry e;
        e.file = reinterpret_cast<const char*>(file);
        e.index = index;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) {
            e.family = reinterpret_cast<const char*>(family);
        }
        e.charset = FcCharSetCopy(charset);
        chain.entries.push_back(std::move(e));
    }
    FcFontSetDestroy(set);
}

int FontCollection::GetChainLength(FontStyle style) {
    return static_cast<int>(GetChain(style).entries.size());
}

std::string FontCollection::GetFamilyName(FontStyle style, int index) {
    Chain& chain = GetChain(style);
    if (index < 0 || index >= static_cast<int>(chain.entries.size())) return {};
    return chain.entries[index].family;
}

int FontCollection::FindFaceFor(FontStyle style, uint32_t codepoint) {
    Chain& chain = GetChain(style);
    if (auto it = chain.lookup.find(codepoint); it != chain.lookup.end()) return it->second;
    int found = -1;
    for (size_t i = 0; i < chain.entries.size(); ++i) {
        const Entry& e = chain.entries[i];
        if (!e.failed && FcCharSetHasChar(e.charset, codepoint)) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found < 0 && codepoint >= 0x20 && !reportedMissing[codepoint]) {
        reportedMissing[codepoint] = true;
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", codepoint);
        LogError(std::string("No installed font has a glyph for ") + hex);
    }
    chain.lookup[codepoint] = found;
    return found;
}

bool FontCollection::HasCharacter(FontStyle style, int index, uint32_t codepoint) {
    Chain& chain = GetChain(style);
    if (index < 0 || index >= static_cast<int>(chain.entries.size())) return false;
    const Entry& e = chain.entries[index];
    return !e.failed && FcCharSetHasChar(e.charset, codepoint);
}

std::vector<uint32_t> FontCollection::FindMissingCharacters(std::string_view text, FontStyle style) {
    std::vector<uint32_t> missing;
    for (const DecodedChar& c : DecodeUtf8(text)) {
        if (c.codepoint < 0x20) continue;
        if (FindFaceFor(style, c.codepoint) < 0 &&
            std::find(missing.begin(), missing.end(), c.codepoint) == missing.end()) {
            missing.push_back(c.codepoint);
        }
    }
    return missing;
}

SizedFace* FontCollection::GetFace(FontStyle style, int index, int pixelSize) {
    Chain& chain = GetChain(style);
    if (library == nullptr || index < 0 || index >= static_cast<int>(chain.entries.size())) return nullptr;
    Entry& e = chain.entries[index];
    if (e.failed) return nullptr;
    pixelSize = std::max(1, pixelSize);
    if (auto it = e.sizes.find(pixelSize); it != e.sizes.end()) return it->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(library, e.file.c_str(), e.index, &face) != 0) {
        LogError("Cannot open the font " + e.file + "; going on with the next one");
        e.failed = true;
        // Characters found in this face before must look again.
        chain.lookup.clear();
        return nullptr;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    auto sized = std::make_unique<SizedFace>();
    sized->face = face;
    sized->pixelSize = pixelSize;
    sized->font = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(sized->font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
    sized->ascender = face->size->metrics.ascender / 64.0f;
    sized->descender = face->size->metrics.descender / 64.0f;
    sized->lineHeight = face->size->metrics.height / 64.0f;
    SizedFace* result = sized.get();
    e.sizes[pixelSize] = std::move(sized);
    return result;
}

const GlyphBitmap& FontCollection::GetGlyph(SizedFace& sized, uint32_t glyphIndex) {
    if (auto it = sized.glyphs.find(glyphIndex); it != sized.glyphs.end()) return it->second;
    if (glyphCount > MAX_CACHED_GLYPHS) ClearGlyphCache();
    GlyphBitmap& g = sized.glyphs[glyphIndex];
    ++glyphCount;
    FT_Face face = sized.face;
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return g;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = face->glyph->bitmap_left;
    g.top = -face->glyph->bitmap_top;
    g.alpha.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        const uint8_t* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            uint8_t v;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else {
                v = row[x];
            }
            g.alpha[static_cast<size_t>(y) * g.width + x] = v;
        }
    }
    return g;
}

void FontCollection::ClearGlyphCache() {
    for (Chain& chain : chains) {
        for (Entry& e : chain.entries) {
            for (auto& [size, sized] : e.sizes) sized->glyphs.clear();
        }
    }
    glyphCount = 0;
}

}  // namespace engine
