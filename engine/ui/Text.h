#pragma once

#include <optional>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

// A label: shaped, wrapped and aligned in its rectangle, with <color=...>
// markup. Sizes are layout units (reference pixels under a canvas); the
// glyphs are rasterised at the output's real pixel size, so text stays sharp
// at any window size.
class Text : public Graphic, public LayoutSource {
public:
    Text();

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    int GetFontSize() const { return style.size; }
    void SetFontSize(int value);
    FontStyle GetFontStyle() const { return style.font; }
    void SetFontStyle(FontStyle value);
    HorizontalAlign GetHorizontalAlign() const { return style.horizontal; }
    VerticalAlign GetVerticalAlign() const { return style.vertical; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
    float GetLineSpacing() const { return style.lineSpacing; }
    void SetLineSpacing(float value);
    bool GetWrap() const { return style.wrap; }
    void SetWrap(bool value);
    bool GetRichText() const { return style.richText; }
    void SetRichText(bool value);
    // Shrinks the font (down to minSize) until the text fits the rectangle.
    bool GetBestFit() const { return style.bestFit; }
    void SetBestFit(bool value, int minSize = 10);

    // The text as shown: markup removed.
    std::optional<std::string> GetDisplayText() const override;
    std::string Describe() const override;

    // LayoutSource: the size of the text at its font size, unwrapped width
    // and wrapped height.
    float GetPreferredWidth() const override;
    float GetPreferredHeight(float width) const override;

    // The layout of the last draw, in output pixels (caret placement).
    const TextLayout& GetLayout() const { return layout; }
    // The rectangle the layout was last drawn in, output pixels.
    const RectF& GetDrawRect() const { return drawRect; }
    // Lays the text out for the current rectangle now, as the next draw will.
    void UpdateLayout();
    // Output pixels the text is moved left by (an input field keeps its
    // caret in view this way); 0 normally.
    float GetScrollX() const { return scrollX; }
    void SetScrollX(float pixels);

    void OnDraw(Renderer& renderer) override;

private:
    TextStyle StyleForDraw(float pixelsPerUnit) const;
    void Changed();

    std::string text;
    TextStyle style;
    TextLayout layout;
    RectF drawRect;
    float scrollX = 0;
    // Separate layouts for the two questions, so that a layout group asking
    // both every pass finds each answer cached.
    mutable TextLayout measureWidth;
    mutable TextLayout measureHeight;
};

}  // namespace engine
