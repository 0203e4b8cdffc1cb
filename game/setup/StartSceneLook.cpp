#include "game/setup/StartSceneLook.h"

#include "engine/render/Sprite.h"
#include "game/text/TextProvider.h"

namespace zelvi::startlook {

engine::Element* AddColumn(engine::Element& parent, const std::string& name) {
    engine::Element* column = parent.AddChild(name);
    engine::RectTransform& rt = column->GetRectTransform();
    rt.SetAnchors({0.5f, 0}, {0.5f, 1});
    rt.SetOffsets({-COLUMN_WIDTH / 2, 0}, {COLUMN_WIDTH / 2, 0});
    return column;
}

engine::Text* AddLabel(engine::Element& parent, const std::string& name, const std::string& text, int size,
                       engine::Color color, engine::FontStyle font, engine::HorizontalAlign align) {
    engine::Element* element = parent.AddChild(name);
    auto* label = element->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetFontStyle(font);
    label->SetColor(color);
    label->SetAlignment(align, engine::VerticalAlign::Middle);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* AddPillButton(engine::Element& parent, const std::string& name, const std::string& label,
                              engine::Color fill, engine::Color labelColor, int fontSize) {
    engine::Element* element = parent.AddChild(name);
    auto* image = element->AddComponent<engine::Image>();
    image->SetColor(fill);
    // Half of any height we use: the ends stay round.
    image->SetCornerRadius(200);
    auto* button = element->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);

    engine::Text* text = AddLabel(*element, "Label", label, fontSize, labelColor, engine::FontStyle::Bold);
    text->GetElement()->GetRectTransform().SetStretch(48, 0, 48, 0);
    text->SetWrap(false);
    text->SetBestFit(true, fontSize / 2);
    return button;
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

void AddTextProvider(engine::Text* text, const char* key) {
    text->SetText(TextProvider::GetText(key));
    text->GetElement()->AddComponent<TextProvider>(key);
}

}  // namespace zelvi::startlook
