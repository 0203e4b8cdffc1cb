#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// The look of a text: body text, emphasised text, and the heavy display face
// of titles.
enum class FontStyle { Regular = 0, Bold = 1, Display = 2 };

// A rasterised glyph: 8-bit coverage, placed relative to the pen position on
// the baseline. Colour glyphs (emoji) also keep their own colours, as
// premultiplied R, G, B, A bytes; they are drawn as they are, not in the
// text's colour.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // offset of the bitmap's top-left from the pen
    std::vector<uint8_t> alpha;
    std::vector<uint8_t> rgba;  // empty for plain glyphs
    bool IsColor() const { return !rgba.empty(); }
};

// One font file of a fall-back chain at one pixel size.
struct SizedFace {
    FT_FaceRec_* face = nullptr;
    hb_font_t* font = nullptr;
    int pixelSize = 0;
    float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender < 0
    // Colour bitmap faces come in a few fixed sizes: the strike nearest the
    // wanted size is scaled by this factor.
    bool color = false;
    float bitmapScale = 1;
    std::map<uint32_t, GlyphBitmap> glyphs;
};

// Which characters one font file has.
class FaceCoverage {
public:
    virtual ~FaceCoverage() = default;
    virtual bool Has(uint32_t codepoint) const = 0;
};

// A font file the platform offers: where it is, what it covers.
struct FoundFace {
    std::string file;
    int index = 0;  // face index inside a collection file
    std::string family;
    std::shared_ptr<const FaceCoverage> coverage;
};

// Where the fonts come from: fontconfig on a desktop (FontDiscovery.cpp),
// the files bundled with the page in the browser (web/FontDiscovery.cpp).
namespace fontdiscovery {
void Start();
void Stop();
// Every plain (scalable, not colour) face for a style, the preferred first,
// then the faces that cover what it lacks; Han characters come from
// cjkFamily ("Noto Sans CJK JP") where the platform has it.
std::vector<FoundFace> FindChain(FontStyle style, const std::string& cjkFamily);
// The colour emoji face; an empty file when there is none.
FoundFace FindColorEmoji();
}  // namespace fontdiscovery

// The fonts of the platform (see fontdiscovery), as one chain
// per style: the preferred face first, then faces that cover what it lacks
// (Cyrillic, Greek, CJK, Thai, Devanagari, Bengali, Arabic, Hebrew...). Faces are opened only
// when a character first needs them. Main thread only.
//
// Japanese, Korean and the two Chinese scripts write many of the same Han
// characters with different shapes, so the CJK face of the chains follows
// the language of the texts (SetLanguage).
class FontCollection {
public:
    static FontCollection& Get();
    ~FontCollection();

    // The language the texts are written in, as a BCP 47 tag ("ja", "ko",
    // "zh-Hant", "zh-Hans", "en"; "_" is read as "-", case does not matter).
    // It picks the CJK face of every chain; "" or any other language keeps
    // the Simplified Chinese face. Chains of an earlier language stay alive,
    // so layouts made before the change keep valid faces until rebuilt.
    void SetLanguage(std::string_view tag);
    const std::string& GetLanguage() const { return language; }
    // The CJK family a language tag asks for ("Noto Sans CJK JP"...).
    static const char* CjkFamilyFor(std::string_view tag);
    // Starts the collection (and with it the platform's font lookup) and
    // looks up the chains of every style for the CJK family of a language
    // tag, so the first texts find them made. The one call that may come
    // from another thread: a chain the main thread wants meanwhile waits
    // for its lookup instead of repeating it.
    static void FindChainsAhead(std::string_view tag);
    // Changes whenever SetLanguage switches to other chains: a layout made
    // under another value must be built again.
    uint32_t GetChainsVersion() const { return chainsVersion; }

    // Index in the chain of the first face that has the character; -1 when
    // none has (the text then shows the first face's missing-glyph box).
    int FindFaceFor(FontStyle style, uint32_t codepoint);
    // Whether chain[index] has the character.
    bool HasCharacter(FontStyle style, int index, uint32_t codepoint);
    // The characters of the text that no face of the chain can show, each
    // once, in order of appearance.
    std::vector<uint32_t> FindMissingCharacters(std::string_view text, FontStyle style = FontStyle::Regular);
    // The open face chain[index] at that pixel size; nullptr when the file
    // cannot be opened (logged once; callers go on with the next face).
    SizedFace* GetFace(FontStyle style, int index, int pixelSize);
    // The coverage bitmap of a glyph, rasterised on first use.
    const GlyphBitmap& GetGlyph(SizedFace& face, uint32_t glyphIndex);
    // The family name of chain[index] (logs, tests).
    std::string GetFamilyName(FontStyle style, int index);
    int GetChainLength(FontStyle style);
    // Index of the colour emoji face in the chain; -1 when none is
    // installed (emoji then come from whatever plain face has them).
    int GetColorEmojiIndex(FontStyle style);

    // Drops every cached glyph (memory pressure, tests). The cache also
    // starts afresh by itself past GLYPH_CACHE_BYTES: glyphs are only read
    // while a text is baked into its texture, a screen's texts mostly share
    // their characters, and a glyph let go is rasterised again only for a
    // new text.
    void ClearGlyphCache();
    static constexpr size_t GLYPH_CACHE_BYTES = 1024 * 1024;
    // Bytes the cached glyphs take (tests).
    size_t GetGlyphCacheBytes() const { return glyphBytes; }
    // Font files mapped into memory so far, one however many faces read it
    // (tests).
    size_t GetMappedFileCount() const { return mappedFiles.size(); }

private:
    FontCollection();
    struct Entry {
        std::string file;
        int index = 0;
        std::string family;
        std::shared_ptr<const FaceCoverage> coverage;
        bool failed = false;
        bool color = false;
        std::map<int, std::unique_ptr<SizedFace>> sizes;
    };
    struct Chain {
        bool built = false;
        std::vector<Entry> entries;
        std::map<uint32_t, int> lookup;  // codepoint -> face index, cached
        int emoji = -1;                  // index of the colour emoji face
    };
    // The chains of one CJK family, one per style.
    struct ChainSet {
        std::string cjkFamily;
        Chain chains[3];
    };
    Chain& GetChain(FontStyle style);
    void BuildChain(FontStyle style, const std::string& cjkFamily, Chain& chain);
    void AddColorEmojiFace(Chain& chain);
    void RasteriseColorGlyph(SizedFace& face, GlyphBitmap& glyph);
    // A font file mapped into memory once, whatever the number of its
    // sizes and chains; nullptr when it cannot be mapped.
    struct MappedFile;
    const MappedFile* MapFile(const std::string& path);

    FT_LibraryRec_* library = nullptr;
    // Faces read these: they go after every face is closed.
    std::map<std::string, std::unique_ptr<MappedFile>> mappedFiles;
    std::vector<std::unique_ptr<ChainSet>> chainSets;
    ChainSet* current = nullptr;
    std::string language;
    uint32_t chainsVersion = 0;
    std::map<uint32_t, bool> reportedMissing;
    size_t glyphCount = 0;
    size_t glyphBytes = 0;
};

}  // namespace engine
