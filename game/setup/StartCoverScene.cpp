#include "game/setup/StartCoverScene.h"

#include "engine/scene/Element.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/setup/StartSceneLook.h"

namespace zelvi {

StartCoverController* BuildStartCover(engine::Element& parent) {
    engine::Element* root = parent.AddChild("StartCover");
    root->GetRectTransform().SetStretch();
    root->AddComponent<engine::Canvas>();
    auto* controller = root->AddComponent<StartCoverController>();

    engine::Element* picture = root->AddChild("ImageCover");
    picture->GetRectTransform().SetStretch();
    auto* image = picture->AddComponent<engine::Image>();
    image->SetColor(startlook::GAME_COLOR);
    // While shown it takes every tap, so nothing under it can be pressed.
    image->SetRaycastTarget(true);
    engine::Element* column = startlook::AddColumn(*picture, "Column");
    engine::Text* title = look::AddText(
        *column, "CoverTitle",
        {.size = 230, .font = engine::FontStyle::Display, .color = engine::Color::White()}, "Zelvi");
    title->SetWrap(false);
    // Where the start screen's title sits, so uncovering it does not jump.
    title->GetElement()->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, -200}, {960, 260});
    picture->SetActive(false);
    image->SetEnabled(false);
    controller->imageCover = image;
    return controller;
}

}  // namespace zelvi
