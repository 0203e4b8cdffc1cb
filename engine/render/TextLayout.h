#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/FontCollection.h"
#include "engine/render/Renderer.h"

struct SDL_Texture;
struct hb_buffer_t;

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    FontStyle font = FontStyle::Regular;
    int size = 40;  // pixels; the largest size tried when bestFit is on
    Color color = {0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 1.0f};
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool wrap = true;          // wrap at the box width; else one line per paragraph
    bool richText = true;      // <color=...>...</color> is markup, not text
    bool bestFit = false;      // shrink (down to minSize) until the text fits the box
    int minSize = 10;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A span of the plain text drawn in its own colour.
struct ColorSpan {
    size_t start, end;  // byte range in the plain text
    Color color;
};

// Splits "<color=#RRGGBB>", "<color=#RRGGBBAA>", "<color=name>" and "</color>"
// out of the text: the plain text and the coloured spans (innermost colour
// wins). Tags that are not well formed stay in the text as typed.
std::string ParseColorMarkup(std::string_view text, std::vector<ColorSpan>* spans);
// A colour name of the markup ("aqua", "red", ...) or a hexadecimal colour.
bool ParseMarkupColor(std::string_view value, Color& out);

// A text shaped and broken into lines for a box, ready to draw. Glyph images
// are baked into textures on first draw and kept until the next Build, so a
// text that does not change costs one texture copy per frame.
class TextLayout {
public:
    struct Glyph {
        float x, baseline;  // pen position in the layout
        SizedFace* face;
        uint32_t glyphIndex;
        uint32_t cluster;  // byte offset in the plain text
        float advance;
        Color32 color;
        int line;
        bool rightToLeft = false;  // part of a right-to-left run
    };
    struct Line {
        size_t start, end;  // byte range of the plain text
        float x, width, baseline;
    };

    TextLayout() = default;
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // No box shows anywhere near this much: a longer text is cut, at a
    // character boundary, before anything is done with it, so shaping, line
    // breaking and drawing stay bounded whatever a label is handed.
    static constexpr size_t MAX_TEXT_BYTES = 32 * 1024;

    // Lays the text out in a box maxWidth wide (wrapping and alignment) and
    // maxHeight high (best fit only). Infinite width: no wrapping, and the
    // box is as wide as the longest line. Only the first MAX_TEXT_BYTES of
    // the text count.
    void Build(std::string_view text, const TextStyle& style,
               float maxWidth = std::numeric_limits<float>::infinity(),
               float maxHeight = std::numeric_limits<float>::infinity());

    // Builds only when text, style or box changed since the last Build, or
    // the fonts now follow another language (FontCollection::SetLanguage).
    // Returns true when it did build.
    bool Update(std::string_view text, const TextStyle& style,
                float maxWidth = std::numeric_limits<float>::infinity(),
                float maxHeight = std::numeric_limits<float>::infinity());

    // The size the text takes: widest line, and all lines with their spacing.
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    // The box width lines are aligned in.
    float GetBoxWidth() const { return boxWidth; }
    int GetLineCount() const { return static_cast<int>(lines.size()); }
    // The pixel size used, smaller than the style's when best fit shrank it.
    int GetUsedSize() const { return usedSize; }
    const std::string& GetPlainText() const { return plain; }
    const std::vector<Glyph>& GetGlyphs() const { return glyphs; }
    // Glyphs shaped by the last Build, over every size best fit tried: the
    // work the layout took.
    size_t GetShapedGlyphCount() const { return shapedGlyphCount; }
    const std::vector<Line>& GetLines() const { return lines; }

    // x of the caret before the byte offset of the plain text, on its line:
    // the left edge of the character there, or its right edge when it is
    // part of right-to-left text. Carets move in logical order.
    float GetCaretX(size_t byteOffset) const;
    // The character boundary nearest to x on the first line (caret placing).
    size_t HitTest(float x) const;

    // Baked textures of all layouts together are kept within this many
    // bytes: past it, layouts let theirs go and bake again when they next
    // show, those drawn in one frame only first, then those drawn longest
    // ago. Layouts drawn in the frame being drawn or
    // the one before always keep theirs, so a screen that is drawn again
    // never bakes a text twice, however many it shows.
    static constexpr size_t BAND_CACHE_BYTES = 1024 * 1024;
    // Bytes of baked textures held by all layouts now, and how many
    // textures were baked in all (tests).
    static size_t GetBandCacheBytes() { return heldBandBytes; }
    static uint64_t GetBandsBaked() { return bandsBaked; }
    // Whether this layout holds baked textures now (tests).
    bool HoldsBakedText() const { return bandBytes > 0; }

    // Top-left of the box at (x, y); glyph colours multiplied by tint.
    void Draw(Renderer& renderer, float x, float y, Color tint);
    // Placed in rect by the style's vertical alignment (horizontal alignment
    // is already part of the layout).
    void DrawInRect(Renderer& renderer, const RectF& rect, Color tint);

private:
    struct Paragraph;
    // Where the glyphs of one character cluster lie on a line.
    struct ClusterEdges {
        uint32_t cluster;
        float left, right;
        bool rightToLeft;
    };

    static std::string_view BoundedText(std::string_view text);
    // One layout at one pixel size: each paragraph is shaped, broken into
    // lines and placed, then the lines are aligned in the box.
    void LayoutAt(int pixelSize);
    // Faces, scripts and direction levels of the paragraph's characters,
    // and its glyphs in logical order.
    void ShapeParagraph(Paragraph& paragraph, int pixelSize, SizedFace* primary, int primaryIndex,
                        hb_buffer_t* buffer) const;
    // The paragraph's lines as ranges of its glyphs, filled greedily up to
    // wrapWidth (infinite: one line). Sets cutWord when a word had to be cut.
    std::vector<std::pair<size_t, size_t>> BreakLines(const Paragraph& paragraph, float wrapWidth);
    // Appends one line and its glyphs in visual order, from x = 0.
    void PlaceLine(const Paragraph& paragraph, size_t glyphStart, size_t glyphEnd);
    // The size of the text, the box, each line's x and the ink extent.
    void AlignLines(float lineHeight);
    // Cluster by cluster, in logical order, the glyphs of a line.
    std::vector<ClusterEdges> EdgesOfLine(int line) const;
    float CaretXAmong(const std::vector<ClusterEdges>& edges, int line, size_t byteOffset) const;
    void ReleaseBands();
    struct Band;
    // Bakes the tile's glyphs into a texture trimmed to their pixels (none
    // when the tile shows no ink).
    void MakeBand(Renderer& renderer, int index, Band& band);

    std::string source;
    TextStyle style;
    float maxWidth = 0, maxHeight = 0;
    bool built = false;
    uint32_t chainsVersion = 0;  // of the font chains the glyphs come from

    std::string plain;
    std::vector<ColorSpan> spans;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    float width = 0, height = 0, boxWidth = 0;
    float lineAdvance = 0, ascender = 0;
    // Horizontal extent of the pen boxes: baked textures cover only this
    // (plus a margin), not the whole box, so a short label in a wide button
    // blends few pixels.
    int inkLeft = 0, inkRight = 0;
    int usedSize = 0;
    size_t shapedGlyphCount = 0;
    // The last layout had to cut a word that is wider than the box.
    bool cutWord = false;

    // Baked tiles, row by row; a texture is made when its tile first shows.
    struct Band {
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0;
        bool made = false;               // for the renderer of that serial, texture or not
        int x = 0, y = 0, w = 0, h = 0;  // the inked part of the tile, tile pixels
    };
    std::vector<Band> bands;

    // Layouts holding baked textures, most recently drawn first, and the
    // bytes they hold (see BAND_CACHE_BYTES).
    void MarkDrawn(const Renderer& renderer);
    void Unlist();
    static void TrimBands(const Renderer& renderer);
    size_t bandBytes = 0;
    uint64_t drawnSerial = 0, drawnFrame = 0;
    uint32_t drawnFrames = 0;  // frames that drew this text since it was built
    TextLayout* newer = nullptr;
    TextLayout* older = nullptr;
    bool listed = false;
    static inline TextLayout* newestDrawn = nullptr;
    static inline TextLayout* oldestDrawn = nullptr;
    static inline size_t heldBandBytes = 0;
    static inline uint64_t bandsBaked = 0;
};

}  // namespace engine
