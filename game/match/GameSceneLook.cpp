#include "game/match/GameSceneLook.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace zelvi::gamelook {

look::TextLook Style(int size, engine::FontStyle font, engine::Color color, engine::HorizontalAlign align,
                     engine::VerticalAlign vertical) {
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

// A white rounded card with a soft shadow.
engine::Element* AddCard(engine::Element& parent, const std::string& name) {
    engine::Element* card = parent.AddChild(name);
    engine::Image* image = look::AddImage(*card, engine::Color::White(), CARD_RADIUS);
    image->SetShadow(SHADOW, 36, {0, 10});
    return card;
}

// A round icon button for a coloured bar.
engine::Button* AddRoundButton(engine::Element& parent, const std::string& name, const char* icon) {
    engine::Element* e = parent.AddChild(name);
    engine::Image* image = look::AddImage(*e, engine::Color::White(), ROUND_BUTTON / 2);
    auto* button = e->AddComponent<engine::Button>();
    engine::ColorBlock colors;
    colors.normalColor = ROUND_WHITE;
    colors.highlightedColor = {1, 1, 1, 0.3f};
    colors.pressedColor = {1, 1, 1, 0.42f};
    colors.selectedColor = ROUND_WHITE;
    button->SetColors(colors);
    button->SetTargetGraphic(image);
    engine::Element* glyph = e->AddChild("Icon");
    glyph->GetRectTransform().SetStretch(30, 30, 30, 30);
    engine::Image* glyphImage = look::AddImage(*glyph, engine::Color::White());
    glyphImage->SetSprite(engine::Sprite::FromEmbedded(icon, ICON_PIXELS, ICON_PIXELS));
    glyphImage->SetPreserveAspect(true);
    glyphImage->SetRaycastTarget(false);
    return button;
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
    rt.SetPivot({0.5f, 0});
    rt.SetOffsets({0, 0}, {0, 0});
    auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(spacing);
    list->SetChildControlHeight(true);
    list->SetChildForceExpandHeight(false);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    return content;
}

int ActiveRows(const engine::Element* content) {
    int rows = 0;
    if (content)
        for (const auto& child : content->GetChildren())
            if (child->IsActiveSelf()) ++rows;
    return rows;
}

float ListHeight(int rows, float rowHeight, float spacing) {
    return rows > 0 ? rows * rowHeight + (rows - 1) * spacing : 0;
}

engine::Image* IconOf(engine::Button* button) {
    engine::Element* icon = button->GetElement()->FindChild("Icon");
    return icon ? icon->GetComponent<engine::Image>() : nullptr;
}

}  // namespace zelvi::gamelook
