/*
 * Supplies the shared styles and card pieces of the match screens and the sums that size their
 * lists. The look functions return plain values a caller may still adjust, while the Add functions
 * hang new elements under the caller's element and return a pointer into that tree. Rows go under
 * what AddScrollList returns, and ActiveRows can then feed ListHeight to find the height they
 * need.
 */
#include "game/match/GameSceneLook.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace zelvi::gamelook {

look::TextLook Style(int size, engine::FontStyle font, engine::Color color, engine::HorizontalAlign align,
                     engine::VerticalAlign vertical) {
    // Size 58 may shrink to 29, but size 30 stops at 20 instead of 15.
    return {.size = size,
            .font = font,
            .color = color,
            .align = align,
            .vertical = vertical,
            .wrap = true,
            .minSize = std::max(20, size / 2)};
}

look::ButtonLook PillLook(engine::Color fill, engine::Color labelColor) {
    // A white image coloured through the button's colours: the trip result
    // gives its button the trip player's colour that way.
    return {.fill = engine::Color::White(), .labelColor = labelColor, .colors = look::DarkeningColors(fill)};
}

look::ButtonLook MainPillLook(engine::Color fill, engine::Color labelColor) {
    look::ButtonLook look = PillLook(fill, labelColor);
    look.font = engine::FontStyle::Display;
    return look;
}

// A white rounded card with a soft shadow.
engine::Element* AddCard(engine::Element& parent, const std::string& name) {
    engine::Element* card = parent.AddChild(name);
    engine::Image* image = look::AddImage(*card, engine::Color::White(), CARD_RADIUS);
    image->SetShadow(SHADOW, 36, {0, 10});
    return card;
}

// A vertical list that scrolls inside `area`; returns the content element
// that the rows go under.
engine::Element* AddScrollList(engine::Element& area, float spacing) {
    auto* scroll = area.AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetViewport(&area);
    engine::Element* content = area.AddChild("Content");
    engine::RectTransform& rt = content->GetRectTransform();
    rt.SetAnchors({0, 0}, {1, 0});
    // With the pivot on the top edge the content grows downward as rows are added, so the first
    // row stays at the top.
    rt.SetPivot({0.5f, 0});
    rt.SetOffsets({0, 0}, {0, 0});
    auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(spacing);
    list->SetChildControlHeight(true);
    list->SetChildForceExpandHeight(false);
    // The content starts with no height; the fitter takes it from the rows' preferred heights,
    // which gives the scroll its range.
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    return content;
}

// Reads each child's own flag, so rows count even while a parent is hidden; a null content gives
// 0.
int ActiveRows(const engine::Element* content) {
    int rows = 0;
    if (content)
        for (const auto& child : content->GetChildren())
            if (child->IsActiveSelf()) ++rows;
    return rows;
}

// Three rows of 100 with spacing 10 give 320; no rows give 0, not a negative gap.
float ListHeight(int rows, float rowHeight, float spacing) {
    return rows > 0 ? rows * rowHeight + (rows - 1) * spacing : 0;
}

engine::Image* IconOf(engine::Button* button) {
    engine::Element* icon = button->GetElement()->FindChild("Icon");
    return icon ? icon->GetComponent<engine::Image>() : nullptr;
}

}  // namespace zelvi::gamelook
