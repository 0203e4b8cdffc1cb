/*
 * Lays out one string in two ways: in layout units to answer how large it would like to be, and in
 * output pixels to draw it. The style is stored in layout units and copied for each use, with the
 * graphic's colour put in place of the style's own. Setters only store and mark dirty; the layouts
 * are brought up to date when asked for or drawn.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/scene/Element.h"
#include "engine/ui/UiTools.h"

namespace engine {

Text::Text() {
    raycastTarget = false;
    // Starts the graphic's colour at the style's default; from here on it is the one that counts.
    color = style.color;
}

void Text::Changed() {
    MarkDirty();
}

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Changed();
}
void Text::SetFontSize(int value) {
    style.size = std::max(1, value);
    Changed();
}
void Text::SetFontStyle(FontStyle value) {
    style.font = value;
    Changed();
}
void Text::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    style.horizontal = horizontal;
    style.vertical = vertical;
    Changed();
}
void Text::SetLineSpacing(float value) {
    style.lineSpacing = value;
    Changed();
}
void Text::SetWrap(bool value) {
    style.wrap = value;
    Changed();
}
void Text::SetRichText(bool value) {
    style.richText = value;
    Changed();
}
void Text::SetBestFit(bool value, int minSize) {
    style.bestFit = value;
    style.minSize = minSize;
    Changed();
}

std::optional<std::string> Text::GetDisplayText() const {
    return style.richText ? ParseColorMarkup(text, nullptr) : text;
}

// Dereferences the display text, so GetDisplayText has to return a value.
std::string Text::Describe() const {
    return "[Text " + QuoteForDescribe(*GetDisplayText()) + " " + DescribeColor(color) + "]";
}

TextStyle Text::StyleForDraw(float pixelsPerUnit) const {
    TextStyle s = style;
    // A size of 20 at 1.5 pixels per unit becomes 30. It never falls below 1, however small the
    // scale.
    s.size = std::max(1, static_cast<int>(std::lround(style.size * pixelsPerUnit)));
    s.minSize = std::max(1, static_cast<int>(std::lround(style.minSize * pixelsPerUnit)));
    s.color = color;
    return s;
}

float Text::GetPreferredWidth() const {
    TextStyle s = style;
    // Best fit shrinks text to its rectangle, but here the rectangle's size is the question, so
    // the full font size is measured.
    s.bestFit = false;
    s.color = color;
    measureWidth.Update(text, s);
    return measureWidth.GetWidth();
}

float Text::GetPreferredHeight(float width) const {
    TextStyle s = style;
    s.bestFit = false;
    s.color = color;
    // A width of zero or less sets no limit, so only the text's own line breaks count.
    measureHeight.Update(text, s, width > 0 ? width : std::numeric_limits<float>::infinity());
    return measureHeight.GetHeight();
}

void Text::UpdateLayout() {
    const RectTransform& rt = GetRectTransform();
    const Rect w = rt.GetWorldRect();
    drawRect = {w.x, w.y, w.w, w.h};
    layout.Update(text, StyleForDraw(rt.GetWorldScale().y), w.w, w.h);
}

void Text::OnDraw(Renderer& renderer) {
    // Done before the transparency test, so GetLayout and GetDrawRect are current even for
    // invisible text.
    UpdateLayout();
    const Color drawTint = GetTint();
    if ((color * drawTint).a <= 0) return;
    RectF at = drawRect;
    // Shifts a copy; drawRect stays unscrolled.
    at.x -= scrollX;
    layout.DrawInRect(renderer, at, drawTint);
}

void Text::SetScrollX(float pixels) {
    if (pixels == scrollX) return;
    scrollX = pixels;
    MarkDirty();
}

}  // namespace engine
