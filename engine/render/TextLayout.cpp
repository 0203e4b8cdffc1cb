#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "engine/render/Bidi.h"
#include "engine/render/ThaiWordBreaks.h"
#include "engine/render/Utf8.h"

namespace engine {

bool RendererIsAlive(uint64_t serial);

namespace {

// Glyph images may reach outside the pen box (italic overhangs, marks stacked
// on capitals such as "Ế" rise above the font's ascender by a fraction of the
// size); the baked texture keeps this margin on every side.
int PadFor(int pixelSize) {
    return std::max(6, pixelSize / 3);
}
// Texts larger than this are baked in several tiles, each made only when
// shown, so a very long text never needs one huge texture (GPUs cap texture
// sizes; software would blend the invisible part).
constexpr int TILE = 1024;

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
constexpr NamedColor NAMED_COLORS[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == 0x3000 || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200A);
}

// Scripts written without spaces between words: a line may break between
// any two of their characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x0E00 && cp <= 0x0E7F) ||  // Thai
           (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, kana, ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Punctuation that must not begin (or end) a line.
bool NoBreakBefore(uint32_t cp) {
    static const uint32_t chars[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF09, 0x300D, 0x300F,
                                     0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0x30FC, ',',    '.',
                                     '!',    '?',    ':',    ';',    ')',    ']',    '}'};
    return std::find(std::begin(chars), std::end(chars), cp) != std::end(chars);
}
bool NoBreakAfter(uint32_t cp) {
    static const uint32_t chars[] = {0xFF08, 0x300C, 0x300E, '(', '[', '{'};
    return std::find(std::begin(chars), std::end(chars), cp) != std::end(chars);
}

bool CanBreakBetween(uint32_t before, uint32_t after) {
    if (NoBreakBefore(after) || NoBreakAfter(before)) return false;
    if (IsSpace(before) && !IsSpace(after)) return true;
    if (before == '-' && !IsSpace(after)) return true;
    return BreaksAnywhere(before) || BreaksAnywhere(after);
}

}  // namespace

bool ParseMarkupColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string hex(value.substr(1));
        return Color::ParseHex(hex.c_str(), out);
    }
    for (const NamedColor& n : NAMED_COLORS) {
        if (value.size() == std::strlen(n.name) && SDL_strncasecmp(value.data(), n.name, value.size()) == 0) {
            out = Color::FromColor32({static_cast<uint8_t>(n.rgb >> 16), static_cast<uint8_t>(n.rgb >> 8),
                                      static_cast<uint8_t>(n.rgb), 255});
            return true;
        }
    }
    return false;
}

std::string ParseColorMarkup(std::string_view text, std::vector<ColorSpan>* spans) {
    std::string plain;
    plain.reserve(text.size());
    struct Open {
        size_t start;
        Color color;
    };
    std::vector<Open> stack;
    std::vector<ColorSpan> found;
    size_t i = 0;
    // The first '>' at or after i. Every '<' before it closes there, so
    // it is looked for again only once i has passed it: a text of many '<'
    // stays linear.
    size_t close = 0;
    bool closeKnown = false;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (!closeKnown || (close != std::string_view::npos && close < i)) {
                close = text.find('>', i);
                closeKnown = true;
            }
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.size() > 6 && tag.substr(0, 6) == "color=" && ParseMarkupColor(tag.substr(6), c)) {
                    stack.push_back({plain.size(), c});
                    i = close + 1;
                    continue;
                }
                if (tag == "/color" && !stack.empty()) {
                    found.push_back({stack.back().start, plain.size(), stack.back().color});
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        plain += text[i++];
    }
    // An unclosed tag colours the rest of the text.
    while (!stack.empty()) {
        found.push_back({stack.back().start, plain.size(), stack.back().color});
        stack.pop_back();
    }
    if (spans != nullptr) *spans = std::move(found);
    return plain;
}

TextLayout::~TextLayout() {
    ReleaseBands();
}

void TextLayout::ReleaseBands() {
    for (Band& b : bands) {
        if (b.texture != nullptr && RendererIsAlive(b.serial)) SDL_DestroyTexture(b.texture);
    }
    bands.clear();
    heldBandBytes -= bandBytes;
    bandBytes = 0;
    Unlist();
}

void TextLayout::Unlist() {
    if (!listed) return;
    (newer ? newer->older : newestDrawn) = older;
    (older ? older->newer : oldestDrawn) = newer;
    newer = older = nullptr;
    listed = false;
}

void TextLayout::MarkDrawn(const Renderer& renderer) {
    if (drawnSerial != renderer.GetSerial() || drawnFrame != renderer.GetFrameNumber()) ++drawnFrames;
    drawnSerial = renderer.GetSerial();
    drawnFrame = renderer.GetFrameNumber();
    if (listed && newestDrawn == this) return;
    Unlist();
    older = newestDrawn;
    (newestDrawn ? newestDrawn->newer : oldestDrawn) = this;
    newestDrawn = this;
    listed = true;
}

void TextLayout::TrimBands(const Renderer& renderer) {
    // Drawn in this frame or the one before: the screen is still showing it
    // and may be part way through drawing its texts again.
    const auto recent = [&](const TextLayout* l) {
        return l->drawnSerial == renderer.GetSerial() && l->drawnFrame + 1 >= renderer.GetFrameNumber();
    };
    while (heldBandBytes > BAND_CACHE_BYTES) {
        // A text shown in one frame only (a number counting) goes before
        // one that stays, such as a screen's texts while an overlay covers
        // it; then the one drawn longest ago.
        TextLayout* oldest = nullptr;
        TextLayout* once = nullptr;
        for (TextLayout* l = oldestDrawn; l != nullptr && !recent(l); l = l->newer) {
            if (l->bandBytes == 0) continue;
            if (oldest == nullptr) oldest = l;
            if (l->drawnFrames <= 1) {
                once = l;
                break;
            }
        }
        TextLayout* victim = once != nullptr ? once : oldest;
        if (victim == nullptr) return;
        victim->ReleaseBands();
    }
}

bool TextLayout::Update(std::string_view text, const TextStyle& newStyle, float newMaxWidth,
                        float newMaxHeight) {
    if (built && BoundedText(text) == source && newStyle == style && newMaxWidth == maxWidth &&
        newMaxHeight == maxHeight && chainsVersion == FontCollection::Get().GetChainsVersion()) {
        return false;
    }
    Build(text, newStyle, newMaxWidth, newMaxHeight);
    return true;
}

std::string_view TextLayout::BoundedText(std::string_view text) {
    if (text.size() <= MAX_TEXT_BYTES) return text;
    size_t end = MAX_TEXT_BYTES;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void TextLayout::Build(std::string_view text, const TextStyle& newStyle, float newMaxWidth,
                       float newMaxHeight) {
    ReleaseBands();
    drawnFrames = 0;
    text = BoundedText(text);
    shapedGlyphCount = 0;
    source.assign(text);
    style = newStyle;
    maxWidth = newMaxWidth;
    maxHeight = newMaxHeight;
    built = true;
    chainsVersion = FontCollection::Get().GetChainsVersion();

    std::string clean = SanitizeUtf8(text);
    std::replace(clean.begin(), clean.end(), '\t', ' ');
    spans.clear();
    plain = style.richText ? ParseColorMarkup(clean, &spans) : std::move(clean);

    const int largest = std::max(1, style.size);
    LayoutAt(largest);
    if (!style.bestFit) return;
    // Shrinking is tried before a word is cut in two: a long name in a
    // header reads better smaller than broken.
    const auto fits = [&] {
        return height <= maxHeight + 0.5f && (style.wrap ? !cutWord : width <= maxWidth + 0.5f);
    };
    if (fits()) return;
    // The largest size that fits, by bisection; the smallest allowed size
    // when even that does not fit.
    int lo = std::clamp(style.minSize, 1, largest), hi = largest - 1;
    int best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        LayoutAt(mid);
        if (fits()) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (usedSize != best) LayoutAt(best);
}

namespace {

// A glyph as shaped, in logical order, before it has a line.
struct ShapedGlyph {
    SizedFace* face;
    uint32_t glyphIndex;
    uint32_t cluster;  // byte offset in the plain text
    float advance, xOffset, yOffset;
    uint8_t level;  // direction level of its character
};

}  // namespace

// One paragraph of the plain text (no '\n' inside) on its way to lines.
struct TextLayout::Paragraph {
    std::span<const DecodedChar> chars;
    size_t startByte = 0, endByte = 0;
    std::vector<uint32_t> codepoints;
    BidiParagraph bidi;
    std::vector<ShapedGlyph> glyphs;
    // Scratch space kept between paragraphs.
    std::vector<int> faceOf;
    std::vector<hb_script_t> scriptOf;

    // Index in chars of the first character at or after a byte offset.
    size_t CharAt(uint32_t byte) const {
        auto it = std::lower_bound(chars.begin(), chars.end(), byte,
                                   [](const DecodedChar& c, uint32_t b) { return c.offset < b; });
        return static_cast<size_t>(it - chars.begin());
    }
    bool IsSpaceAt(uint32_t byte) const {
        const size_t k = CharAt(byte);
        return k < chars.size() && IsSpace(chars[k].codepoint);
    }
};

void TextLayout::LayoutAt(int pixelSize) {
    glyphs.clear();
    lines.clear();
    usedSize = pixelSize;
    cutWord = false;
    width = height = 0;
    FontCollection& fonts = FontCollection::Get();

    // Line metrics come from the first face of the chain that opens.
    SizedFace* primary = nullptr;
    int primaryIndex = 0;
    for (int n = fonts.GetChainLength(style.font); primaryIndex < n; ++primaryIndex) {
        if ((primary = fonts.GetFace(style.font, primaryIndex, pixelSize)) != nullptr) break;
    }
    if (primary == nullptr) {
        boxWidth = std::isfinite(maxWidth) ? maxWidth : 0;
        return;
    }
    ascender = primary->ascender;
    const float lineHeight = primary->lineHeight > 0 ? primary->lineHeight : pixelSize * 1.2f;
    lineAdvance = lineHeight * style.lineSpacing;
    const float wrapWidth =
        style.wrap && std::isfinite(maxWidth) ? maxWidth : std::numeric_limits<float>::infinity();

    const std::vector<DecodedChar> chars = DecodeUtf8(plain);
    hb_buffer_t* buffer = hb_buffer_create();
    Paragraph paragraph;
    size_t ci = 0;
    while (ci <= chars.size()) {
        // One paragraph: chars [ci, pe), ended by '\n' or the end of text.
        size_t pe = ci;
        while (pe < chars.size() && chars[pe].codepoint != '\n') ++pe;
        paragraph.chars = std::span<const DecodedChar>(chars).subspan(ci, pe - ci);
        paragraph.startByte = ci < chars.size() ? chars[ci].offset : plain.size();
        paragraph.endByte = pe < chars.size() ? chars[pe].offset : plain.size();

        ShapeParagraph(paragraph, pixelSize, primary, primaryIndex, buffer);
        shapedGlyphCount += paragraph.glyphs.size();
        for (const auto& [start, end] : BreakLines(paragraph, wrapWidth)) PlaceLine(paragraph, start, end);

        if (pe >= chars.size()) break;
        ci = pe + 1;
    }
    hb_buffer_destroy(buffer);
    AlignLines(lineHeight);
}

void TextLayout::ShapeParagraph(Paragraph& p, int pixelSize, SizedFace* primary, int primaryIndex,
                                hb_buffer_t* buffer) const {
    FontCollection& fonts = FontCollection::Get();
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    const size_t n = p.chars.size();

    // Face and script of every character: marks and joiners stay with the
    // character before them so a cluster is never split between fonts.
    p.faceOf.assign(n, 0);
    p.scriptOf.assign(n, HB_SCRIPT_COMMON);
    hb_script_t lastScript = HB_SCRIPT_COMMON;
    for (size_t j = 0; j < n; ++j) {
        const uint32_t cp = p.chars[j].codepoint;
        const hb_unicode_general_category_t cat = hb_unicode_general_category(ufuncs, cp);
        const bool mark = cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
                          cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
                          cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || cp == 0x200D || cp == 0x200C;
        int face = fonts.FindFaceFor(style.font, cp);
        if (j > 0) {
            // A mark stays in its base's face when that face has it; a
            // character no face has shows the missing-glyph box of its
            // neighbours' face.
            // Joiners, variation selectors and emoji tags pick a form of
            // the character before them: they always go with its face,
            // which shapes them away when it has no glyph for them.
            const int prev = p.faceOf[j - 1];
            const bool selector = cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
                                  (cp >= 0xE0020 && cp <= 0xE007F) || (cp >= 0xE0100 && cp <= 0xE01EF);
            if (face < 0 || selector || (mark && fonts.HasCharacter(style.font, prev, cp))) face = prev;
        }
        p.faceOf[j] = face < 0 ? primaryIndex : face;
        hb_script_t script = hb_unicode_script(ufuncs, cp);
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) {
            script = lastScript;
        } else {
            if (lastScript == HB_SCRIPT_COMMON) {
                // Leading neutral characters take the first real script.
                for (size_t b = 0; b < j; ++b) p.scriptOf[b] = script;
            }
            lastScript = script;
        }
        p.scriptOf[j] = script;
    }

    // Direction levels: right-to-left runs are shaped right to left (so
    // Arabic letters join) and shown in reverse order on their line.
    p.codepoints.resize(n);
    for (size_t j = 0; j < n; ++j) p.codepoints[j] = p.chars[j].codepoint;
    p.bidi = ResolveBidi(p.codepoints);

    // Shape each run of one face, one script and one level. Glyphs are
    // kept in logical order (right-to-left runs turned back), so lines
    // break at the same places whatever the direction.
    p.glyphs.clear();
    for (size_t rs = 0; rs < n;) {
        size_t re = rs + 1;
        while (re < n && p.faceOf[re] == p.faceOf[rs] && p.scriptOf[re] == p.scriptOf[rs] &&
               p.bidi.levels[re] == p.bidi.levels[rs])
            ++re;
        SizedFace* face = fonts.GetFace(style.font, p.faceOf[rs], pixelSize);
        if (face == nullptr) face = primary;
        const size_t startByte = p.chars[rs].offset;
        const size_t endByte = re < n ? p.chars[re].offset : p.endByte;
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, plain.data(), static_cast<int>(plain.size()),
                           static_cast<unsigned>(startByte), static_cast<int>(endByte - startByte));
        const uint8_t level = p.bidi.levels[rs];
        const bool rightToLeft = level % 2 == 1;
        hb_buffer_set_script(buffer, p.scriptOf[rs]);
        hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer, hb_language_get_default());
        hb_shape(face->font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
        const size_t runStart = p.glyphs.size();
        for (unsigned g = 0; g < count; ++g) {
            p.glyphs.push_back({face, info[g].codepoint, info[g].cluster, pos[g].x_advance / 64.0f,
                                pos[g].x_offset / 64.0f, pos[g].y_offset / 64.0f, level});
        }
        if (rightToLeft)
            std::reverse(p.glyphs.begin() + static_cast<std::ptrdiff_t>(runStart), p.glyphs.end());
        rs = re;
    }
}

std::vector<std::pair<size_t, size_t>> TextLayout::BreakLines(const Paragraph& p, float wrapWidth) {
    const std::vector<ShapedGlyph>& shaped = p.glyphs;
    const size_t n = p.chars.size();
    std::vector<std::pair<size_t, size_t>> ranges;
    if (!std::isfinite(wrapWidth)) {
        ranges.emplace_back(0, shaped.size());
        return ranges;
    }

    // Where Thai words end: Thai has no spaces, and a break anywhere
    // else splits a word.
    const std::vector<bool> thaiBreaks = ThaiWordBreaks(p.codepoints.data(), p.codepoints.size());
    const auto canBreakBefore = [&](size_t k) {
        const uint32_t before = p.chars[k - 1].codepoint;
        const uint32_t after = p.chars[k].codepoint;
        if (IsThai(before) && IsThai(after)) return static_cast<bool>(thaiBreaks[k]);
        return CanBreakBetween(before, after);
    };

    // Greedy line filling over clusters.
    size_t lineStart = 0;
    while (true) {
        size_t lineEnd = shaped.size();
        float x = 0;
        size_t lastBreak = lineStart;
        for (size_t g = lineStart; g < shaped.size(); ++g) {
            const bool clusterStart = g == lineStart || shaped[g].cluster != shaped[g - 1].cluster;
            const size_t k = p.CharAt(shaped[g].cluster);
            if (clusterStart && g > lineStart && k > 0 && k < n && canBreakBefore(k)) lastBreak = g;
            const bool space = k < n && IsSpace(p.chars[k].codepoint);
            if (!space && x + shaped[g].advance > wrapWidth + 0.01f && g > lineStart) {
                if (lastBreak > lineStart) {
                    lineEnd = lastBreak;
                } else {
                    // One word wider than the box: cut it at a cluster.
                    cutWord = true;
                    size_t cut = g;
                    while (cut > lineStart + 1 && shaped[cut].cluster == shaped[cut - 1].cluster) --cut;
                    lineEnd = cut;
                }
                break;
            }
            x += shaped[g].advance;
        }
        ranges.emplace_back(lineStart, lineEnd);
        if (lineEnd >= shaped.size()) break;
        lineStart = lineEnd;
        // Spaces at a wrap point vanish into the break.
        while (lineStart < shaped.size() && p.IsSpaceAt(shaped[lineStart].cluster)) ++lineStart;
        if (lineStart >= shaped.size()) break;
    }
    return ranges;
}

void TextLayout::PlaceLine(const Paragraph& p, size_t lineStart, size_t lineEnd) {
    const std::vector<ShapedGlyph>& shaped = p.glyphs;
    Line line{};
    line.start = lineStart < shaped.size() ? shaped[lineStart].cluster : p.startByte;
    line.end = lineEnd < shaped.size() ? shaped[lineEnd].cluster : p.endByte;
    line.baseline = ascender + static_cast<float>(lines.size()) * lineAdvance;
    // Width without the spaces that end the line (logically).
    float total = 0, trailing = 0;
    for (size_t g = lineStart; g < lineEnd; ++g) {
        total += shaped[g].advance;
        trailing = p.IsSpaceAt(shaped[g].cluster) ? trailing + shaped[g].advance : 0;
    }

    // Visual order of the line's glyphs.
    std::vector<size_t> order;
    order.reserve(lineEnd - lineStart);
    if (p.bidi.mixed && lineEnd > lineStart) {
        const size_t firstChar = p.CharAt(shaped[lineStart].cluster);
        const size_t endChar = lineEnd < shaped.size() ? p.CharAt(shaped[lineEnd].cluster) : p.chars.size();
        std::vector<uint8_t> lineLevels(
            p.bidi.levels.begin() + static_cast<std::ptrdiff_t>(firstChar),
            p.bidi.levels.begin() + static_cast<std::ptrdiff_t>(std::max(firstChar, endChar)));
        ResetTrailingWhitespace(std::span<const uint32_t>(p.codepoints).subspan(firstChar, lineLevels.size()),
                                lineLevels, p.bidi.level);
        std::vector<uint8_t> glyphLevels(lineEnd - lineStart);
        for (size_t g = lineStart; g < lineEnd; ++g) {
            const size_t k = p.CharAt(shaped[g].cluster);
            glyphLevels[g - lineStart] = k >= firstChar && k - firstChar < lineLevels.size()
                                             ? lineLevels[k - firstChar]
                                             : shaped[g].level;
        }
        for (size_t v : VisualOrder(glyphLevels)) order.push_back(lineStart + v);
    } else {
        for (size_t g = lineStart; g < lineEnd; ++g) order.push_back(g);
    }

    // Colour of a byte: innermost span containing it, else the style colour.
    const Color32 baseColor = style.color.ToColor32();
    const auto colorAt = [&](size_t byte) {
        for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
            if (byte >= it->start && byte < it->end) return it->color.ToColor32();
        }
        return baseColor;
    };
    // A right-to-left paragraph ends on the left: its trailing spaces
    // sit left of the visible text, which starts at 0.
    float x = p.bidi.level == 1 ? -trailing : 0;
    const int lineIndex = static_cast<int>(lines.size());
    for (size_t g : order) {
        const ShapedGlyph& s = shaped[g];
        const Color32 c = spans.empty() ? baseColor : colorAt(s.cluster);
        glyphs.push_back({x + s.xOffset, line.baseline - s.yOffset, s.face, s.glyphIndex, s.cluster,
                          s.advance, c, lineIndex, s.level % 2 == 1});
        x += s.advance;
    }
    line.width = total - trailing;
    // Alignment comes once the box width is known (AlignLines).
    line.x = 0;
    lines.push_back(line);
}

void TextLayout::AlignLines(float lineHeight) {
    for (const Line& l : lines) width = std::max(width, l.width);
    height = lines.empty() ? 0 : (static_cast<float>(lines.size()) - 1) * lineAdvance + lineHeight;
    boxWidth = std::isfinite(maxWidth) ? maxWidth : width;
    for (Line& l : lines) {
        if (style.horizontal == HorizontalAlign::Center) l.x = (boxWidth - l.width) / 2;
        if (style.horizontal == HorizontalAlign::Right) l.x = boxWidth - l.width;
    }
    for (Glyph& g : glyphs) g.x += lines[g.line].x;
    inkLeft = inkRight = 0;
    if (!glyphs.empty()) {
        float left = glyphs[0].x, right = glyphs[0].x + glyphs[0].advance;
        for (const Glyph& g : glyphs) {
            left = std::min(left, g.x);
            right = std::max(right, g.x + std::max(g.advance, 0.0f));
        }
        inkLeft = static_cast<int>(std::floor(left));
        inkRight = static_cast<int>(std::ceil(right));
    }
}

std::vector<TextLayout::ClusterEdges> TextLayout::EdgesOfLine(int line) const {
    std::vector<ClusterEdges> edges;
    for (const Glyph& g : glyphs) {
        if (g.line == line) edges.push_back({g.cluster, g.x, g.x + std::max(g.advance, 0.0f), g.rightToLeft});
    }
    // One entry per cluster, its glyphs merged; the direction is that of the
    // cluster's last glyph in visual order.
    std::stable_sort(edges.begin(), edges.end(),
                     [](const ClusterEdges& a, const ClusterEdges& b) { return a.cluster < b.cluster; });
    size_t kept = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
        if (kept > 0 && edges[kept - 1].cluster == edges[i].cluster) {
            ClusterEdges& e = edges[kept - 1];
            e.left = std::min(e.left, edges[i].left);
            e.right = std::max(e.right, edges[i].right);
            e.rightToLeft = edges[i].rightToLeft;
        } else {
            edges[kept++] = edges[i];
        }
    }
    edges.resize(kept);
    return edges;
}

float TextLayout::CaretXAmong(const std::vector<ClusterEdges>& edges, int line, size_t byteOffset) const {
    // The first character at or after the offset, in logical order; the
    // caret stands at its leading edge (left in left-to-right text, right
    // in right-to-left text). Past the last character: the trailing edge
    // of the last one.
    if (edges.empty()) return lines[line].x;
    auto it = std::lower_bound(edges.begin(), edges.end(), byteOffset,
                               [](const ClusterEdges& e, size_t offset) { return e.cluster < offset; });
    const bool found = it != edges.end();
    const ClusterEdges& e = found ? *it : edges.back();
    return (found != e.rightToLeft) ? e.left : e.right;
}

float TextLayout::GetCaretX(size_t byteOffset) const {
    if (lines.empty()) {
        if (style.horizontal == HorizontalAlign::Center) return boxWidth / 2;
        if (style.horizontal == HorizontalAlign::Right) return boxWidth;
        return 0;
    }
    int line = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (byteOffset >= lines[i].start) line = static_cast<int>(i);
    }
    return CaretXAmong(EdgesOfLine(line), line, byteOffset);
}

size_t TextLayout::HitTest(float x) const {
    if (lines.empty()) return 0;
    // Every character boundary of the first line, with the caret's x there.
    const size_t lineEnd = lines.size() > 1 ? lines[0].end : plain.size();
    const std::vector<ClusterEdges> edges = EdgesOfLine(0);
    std::vector<size_t> boundaries{lines[0].start, lineEnd};
    for (const ClusterEdges& e : edges) boundaries.push_back(e.cluster);
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    size_t best = lines[0].start;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t b : boundaries) {
        if (b < lines[0].start || b > lineEnd) continue;
        const float d = std::abs(x - CaretXAmong(edges, 0, b));
        if (d < bestDistance) {
            bestDistance = d;
            best = b;
        }
    }
    return best;
}

void TextLayout::MakeBand(Renderer& renderer, int index, Band& band) {
    band.made = true;
    band.serial = renderer.GetSerial();
    band.texture = nullptr;
    const int pad = PadFor(usedSize);
    const int totalWidth = inkRight - inkLeft + 2 * pad;
    const int totalHeight = static_cast<int>(std::ceil(height)) + 2 * pad;
    const int columns = (totalWidth + TILE - 1) / TILE;
    const int left = (index % columns) * TILE, top = (index / columns) * TILE;
    const int tileW = std::min(TILE, totalWidth - left);
    const int tileH = std::min(TILE, totalHeight - top);
    if (tileW <= 0 || tileH <= 0) return;
    FontCollection& fonts = FontCollection::Get();
    // Where a glyph's bitmap lies in the tile; false when it cannot show.
    struct Placed {
        const GlyphBitmap* bitmap;
        int x, y;
    };
    const auto place = [&](const Glyph& glyph, Placed& out) {
        // Quick reject on a generous box around the pen before rasterising.
        const float penX = glyph.x - inkLeft + pad, penY = glyph.baseline + pad;
        if (penY + 2 * lineAdvance < top || penY - 2 * ascender > top + tileH) return false;
        if (penX + glyph.advance + lineAdvance < left || penX - lineAdvance > left + tileW) return false;
        const GlyphBitmap& bm = fonts.GetGlyph(*glyph.face, glyph.glyphIndex);
        if (bm.width == 0 || bm.height == 0) return false;
        out = {&bm, static_cast<int>(std::lround(glyph.x)) - inkLeft + bm.left + pad - left,
               static_cast<int>(std::lround(glyph.baseline)) + bm.top + pad - top};
        return out.x < tileW && out.y < tileH && out.x + bm.width > 0 && out.y + bm.height > 0;
    };
    // The texture covers only the pixels glyphs touch: the margins kept for
    // overhangs are mostly empty, and every empty pixel would still be
    // blended on every frame.
    int x0 = tileW, y0 = tileH, x1 = 0, y1 = 0;
    for (const Glyph& glyph : glyphs) {
        Placed p;
        if (!place(glyph, p)) continue;
        x0 = std::min(x0, std::max(0, p.x));
        y0 = std::min(y0, std::max(0, p.y));
        x1 = std::max(x1, std::min(tileW, p.x + p.bitmap->width));
        y1 = std::max(y1, std::min(tileH, p.y + p.bitmap->height));
    }
    if (x1 <= x0 || y1 <= y0) return;  // nothing to show: no texture
    const int w = x1 - x0, h = y1 - y0;

    // In software the texture's own pixels are written in place; a GPU
    // texture is uploaded from a surface (a streaming one would keep a
    // second copy of the pixels).
    SDL_Renderer* sdl = renderer.GetSdlRenderer();
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    uint8_t* pixels = nullptr;
    int pitch = 0;
    if (renderer.IsSoftware()) {
        texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* locked = nullptr;
        if (texture != nullptr && SDL_LockTexture(texture, nullptr, &locked, &pitch) == 0) {
            pixels = static_cast<uint8_t*>(locked);
        } else if (texture != nullptr) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (pixels == nullptr) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return;
        pixels = static_cast<uint8_t*>(surface->pixels);
        pitch = surface->pitch;
    }
    for (int y = 0; y < h; ++y)
        std::memset(pixels + static_cast<std::ptrdiff_t>(y) * pitch, 0, static_cast<size_t>(w) * 4);
    for (const Glyph& glyph : glyphs) {
        Placed p;
        if (!place(glyph, p)) continue;
        const GlyphBitmap& bm = *p.bitmap;
        const int gx = p.x - x0, gy = p.y - y0;
        const uint32_t ca = glyph.color.a;
        // Straight-alpha "over", for glyphs that touch or overlap.
        const auto blend = [](uint32_t& dst, uint32_t sa, uint32_t r, uint32_t g, uint32_t b) {
            const uint32_t d = dst;
            const uint32_t da = d >> 24;
            if (da == 0) {
                dst = (sa << 24) | (r << 16) | (g << 8) | b;
                return;
            }
            const uint32_t keep = da * (255 - sa) / 255;
            const uint32_t oa = sa + keep;
            const auto mix = [&](uint32_t sc, uint32_t dc) { return (sc * sa + dc * keep) / oa; };
            dst = (oa << 24) | (mix(r, (d >> 16) & 255) << 16) | (mix(g, (d >> 8) & 255) << 8) |
                  mix(b, d & 255);
        };
        const bool color = bm.IsColor();
        // Only the part of the bitmap inside the texture.
        const int fromX = std::max(0, -gx), toX = std::min(bm.width, w - gx);
        const int fromY = std::max(0, -gy), toY = std::min(bm.height, h - gy);
        for (int y = fromY; y < toY; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(gy + y) * pitch) + gx;
            const size_t rowStart = static_cast<size_t>(y) * bm.width;
            for (int x = fromX; x < toX; ++x) {
                if (color) {
                    // Colour glyphs keep their own colours; only the text's
                    // alpha applies. Their pixels are premultiplied.
                    const uint8_t* c = bm.rgba.data() + (rowStart + x) * 4;
                    if (c[3] == 0) continue;
                    const uint32_t sa = c[3] * ca / 255;
                    if (sa == 0) continue;
                    const auto straight = [&](uint8_t v) { return std::min<uint32_t>(255, v * 255u / c[3]); };
                    blend(row[x], sa, straight(c[0]), straight(c[1]), straight(c[2]));
                    continue;
                }
                const uint32_t sa = bm.alpha[rowStart + x] * ca / 255;
                if (sa == 0) continue;
                blend(row[x], sa, glyph.color.r, glyph.color.g, glyph.color.b);
            }
        }
    }
    if (surface != nullptr) {
        texture = SDL_CreateTextureFromSurface(sdl, surface);
        SDL_FreeSurface(surface);
    } else {
        SDL_UnlockTexture(texture);
    }
    if (texture == nullptr) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    bandBytes += bytes;
    heldBandBytes += bytes;
    ++bandsBaked;
    band.texture = texture;
    band.x = x0;
    band.y = y0;
    band.w = w;
    band.h = h;
}

void TextLayout::Draw(Renderer& renderer, float x, float y, Color tint) {
    if (glyphs.empty() || tint.a <= 0) return;
    const int pad = PadFor(usedSize);
    const int totalWidth = inkRight - inkLeft + 2 * pad;
    const int totalHeight = static_cast<int>(std::ceil(height)) + 2 * pad;
    const int columns = (totalWidth + TILE - 1) / TILE, rows = (totalHeight + TILE - 1) / TILE;
    if (static_cast<int>(bands.size()) != columns * rows) {
        ReleaseBands();
        bands.resize(static_cast<size_t>(columns) * rows);
    }
    MarkDrawn(renderer);
    const RectF clip = renderer.GetClip();
    const int ox = static_cast<int>(std::lround(x)) + inkLeft - pad,
              oy = static_cast<int>(std::lround(y)) - pad;
    const Color32 t = tint.ToColor32();
    for (int i = 0; i < columns * rows; ++i) {
        const int left = (i % columns) * TILE, top = (i / columns) * TILE;
        Band& band = bands[i];
        if (band.made && band.serial == renderer.GetSerial()) {
            if (band.texture == nullptr) continue;  // a tile without ink
        } else {
            const int w = std::min(TILE, totalWidth - left), h = std::min(TILE, totalHeight - top);
            const RectF where{static_cast<float>(ox + left), static_cast<float>(oy + top),
                              static_cast<float>(w), static_cast<float>(h)};
            if (where.Intersect(clip).IsEmpty()) continue;
            if (band.texture != nullptr) {
                if (RendererIsAlive(band.serial)) SDL_DestroyTexture(band.texture);
                const size_t bytes = static_cast<size_t>(band.w) * band.h * 4;
                bandBytes -= bytes;
                heldBandBytes -= bytes;
            }
            MakeBand(renderer, i, band);
            if (band.texture == nullptr) continue;
        }
        const SDL_Rect dst{ox + left + band.x, oy + top + band.y, band.w, band.h};
        const RectF where{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                          static_cast<float>(dst.h)};
        if (where.Intersect(clip).IsEmpty()) continue;
        SDL_SetTextureColorMod(band.texture, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(band.texture, t.a);
        SDL_RenderCopy(renderer.GetSdlRenderer(), band.texture, nullptr, &dst);
    }
    if (heldBandBytes > BAND_CACHE_BYTES) TrimBands(renderer);
}

void TextLayout::DrawInRect(Renderer& renderer, const RectF& rect, Color tint) {
    float y = rect.y;
    if (style.vertical == VerticalAlign::Middle) y += (rect.h - height) / 2;
    if (style.vertical == VerticalAlign::Bottom) y += rect.h - height;
    Draw(renderer, rect.x, y, tint);
}

}  // namespace engine
