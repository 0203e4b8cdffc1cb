/*
 * Builds the match menu as a hidden tree of elements: a dim over the parent, a card of fixed size,
 * a title and three buttons. The controller sits on the dim element, and each button's click goes
 * straight to one of its methods, so the layout here holds no behaviour of its own. The caller
 * gets that controller back and shows the menu through it.
 */
#include "game/match/MenuOverlayScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/match/GameSceneLook.h"
#include "game/match/MenuOverlayController.h"

namespace zelvi {

using namespace gamelook;

MenuOverlayController* BuildMenu(engine::Element& parent) {
    engine::Element* root = look::AddDim(parent, "MenuOverlay");
    auto* controller = root->AddComponent<MenuOverlayController>();

    engine::Element* card = AddCard(*root, "Card");
    card->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {900, 860});

    engine::Element* title = look::AddCatalogueText(*card, "Title", "GameMenuTitle",
                                                    Style(72, engine::FontStyle::Display, GAME_COLOR))
                                 ->GetElement();
    title->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    title->GetRectTransform().SetOffsets({60, 60}, {-60, 260});

    // y grows downwards from the card's top edge, so the three tops are 300, 336 + BUTTON_HEIGHT
    // and 372 + 2 * BUTTON_HEIGHT. The last button ends at 372 + 3 * BUTTON_HEIGHT, which fits the
    // card's fixed 860 only up to a height of 162.
    const auto place = [](engine::Button* b, float top) {
        b->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
        b->GetElement()->GetRectTransform().SetOffsets({70, top}, {-70, top + BUTTON_HEIGHT});
    };
    engine::Button* resume = look::AddCatalogueButton(*card, "ButtonResume", "GameMenuResume",
                                                      MainPillLook(GAME_COLOR, engine::Color::White()));
    place(resume, 300);
    resume->onClick = [controller] { controller->ClickBack(); };
    engine::Button* restart =
        look::AddCatalogueButton(*card, "ButtonRestart", "GameMenuRestart", PillLook(SOFT_FILL, GAME_COLOR));
    place(restart, 300 + BUTTON_HEIGHT + 36);
    restart->onClick = [controller] { controller->ClickRestart(); };
    engine::Button* exit =
        look::AddCatalogueButton(*card, "ButtonExit", "GameMenuExit", PillLook(SOFT_FILL, GAME_COLOR));
    place(exit, 300 + 2 * (BUTTON_HEIGHT + 36));
    exit->onClick = [controller] { controller->ClickHome(); };
    root->SetActive(false);
    return controller;
}

}  // namespace zelvi
