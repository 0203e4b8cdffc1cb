#include "game/setup/StartSceneLook.h"

#include "engine/render/Sprite.h"

namespace zelvi::startlook {

engine::Element* AddColumn(engine::Element& parent, const std::string& name) {
    engine::Element* column = parent.AddChild(name);
    engine::RectTransform& rt = column->GetRectTransform();
    rt.SetAnchors({0.5f, 0}, {0.5f, 1});
    rt.SetOffsets({-COLUMN_WIDTH / 2, 0}, {COLUMN_WIDTH / 2, 0});
    return column;
}

look::ButtonLook PillLook(engine::Color fill, engine::Color labelColour, int fontSize) {
    return {.fill = fill,
            .labelColour = labelColour,
            .fontSize = fontSize,
            .labelInset = 48,
            .minSize = fontSize / 2,
            .cornerRadius = 200};
}

engine::Image* AddIcon(engine::Element& parent, const std::string& name, const char* iconPath,
                       engine::Color color, float size) {
    engine::Element* element = parent.AddChild(name);
    element->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = element->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::FromEmbedded(iconPath, ICON_PIXELS, ICON_PIXELS));
    image->SetPreserveAspect(true);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Button* AddIconButton(engine::Element& parent, const std::string& name, const char* iconPath,
                              engine::Color fill, engine::Color iconColor, float diameter, float iconSize) {
    engine::Element* element = parent.AddChild(name);
    element->GetRectTransform().SetSizeDelta({diameter, diameter});
    auto* image = element->AddComponent<engine::Image>();
    image->SetColor(fill);
    image->SetCornerRadius(diameter / 2);
    auto* button = element->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    AddIcon(*element, "Icon", iconPath, iconColor, iconSize);
    return button;
}

}  // namespace zelvi::startlook
