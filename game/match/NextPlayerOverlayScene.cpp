/*
 * Builds the hand-over screen, hidden, and returns the controller that fills and shows it. The
 * controller changes the texts and the badge through the four pointers stored on it here, while
 * taps go the other way: the backdrop and the ranking button call the manager, the menu button
 * calls the game interface. Both are captured as plain pointers and used without a null test, so
 * they must be valid whenever a button can be clicked.
 */
#include "game/match/NextPlayerOverlayScene.h"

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
#include "game/match/InterfaceGame.h"
#include "game/match/MatchManager.h"
#include "game/match/NextPlayerOverlayController.h"

namespace zelvi {

using namespace gamelook;

NextPlayerOverlayController* BuildNextPlayerOverlay(engine::Element& parent, MatchManager* manager,
                                                    InterfaceGame* game) {
    engine::Element* root = parent.AddChild("NextPlayerOverlay");
    root->GetRectTransform().SetStretch();
    engine::Image* backdrop = look::AddImage(*root, GAME_COLOR);
    // The whole overlay is one big button; its tint never changes.
    auto* tap = root->AddComponent<engine::Button>();
    engine::ColorBlock still;
    still.highlightedColor = still.pressedColor = still.selectedColor = engine::Color::White();
    tap->SetColors(still);
    tap->SetTargetGraphic(backdrop);
    tap->onClick = [manager] { manager->OnClickNextPlayerOverlay(); };
    auto* controller = root->AddComponent<NextPlayerOverlayController>();

    // The same header buttons, at the same places, as the game screen's.
    engine::Button* menu = look::AddBackButton(*root, HEADER_HEIGHT / 2, engine::icons::MENU, "ButtonMenu");
    menu->onClick = [game] { game->ClickBack(); };
    engine::Button* ranking = look::AddHeaderButton(*root, "ButtonRanking", engine::icons::TROPHY);
    // Hung from the top right corner with the pivot on the button's own right edge, so the inset
    // is the gap to the overlay's edge. Half the header's height is the button's vertical centre,
    // the same value the menu button gets.
    ranking->GetElement()->GetRectTransform().SetFixed(
        {1, 0}, {-look::HEADER_BUTTON_INSET, HEADER_HEIGHT / 2},
        {look::HEADER_BUTTON_SIZE, look::HEADER_BUTTON_SIZE}, {1, 0.5f});
    ranking->onClick = [manager] { manager->OnClickRanking(); };

    engine::Element* card = AddCard(*root, "Card");
    card->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, -40}, {920, 820});
    // The card covers the middle of the backdrop; taken out of hit testing, it lets a tap there
    // through to the big button.
    card->GetComponent<engine::Image>()->SetRaycastTarget(false);

    engine::Element* badge = card->AddChild("Badge");
    badge->GetRectTransform().SetFixed({0.5f, 0}, {0, 70}, {180, 180}, {0.5f, 0});
    // A corner radius of 90 on a square of 180 gives a disc. GAME_COLOR holds only until
    // ShowPlayer sets the player's own colour.
    engine::Image* badgeImage = look::AddImage(*badge, GAME_COLOR, 90);
    badgeImage->SetRaycastTarget(false);
    badgeImage->SetShadow(SHADOW, 20, {0, 6});
    controller->playerBadge = badgeImage;
    engine::Text* initial =
        look::AddText(*badge, "Initial", Style(100, engine::FontStyle::Display, engine::Color::White()));
    initial->GetElement()->GetRectTransform().SetStretch(16, 8, 16, 16);
    initial->SetWrap(false);
    initial->SetBestFit(true, 40);
    controller->playerInitial = initial;
    auto* contrast = badge->AddComponent<ContrastFollower>();
    contrast->background = badgeImage;
    contrast->graphics = {initial};

    engine::Text* title = look::AddText(*card, "Title", Style(84, engine::FontStyle::Display, GAME_COLOR));
    title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // The badge ends at 70 + 180 = 250, so the title starts 30 below it. The band is 200 high
    // however long the name is, hence the best fit.
    title->GetElement()->GetRectTransform().SetOffsets({60, 280}, {-60, 480});
    title->SetBestFit(true, 30);
    controller->title = title;

    engine::Text* description =
        look::AddText(*card, "Description", Style(48, engine::FontStyle::Regular, LABEL_COLOR));
    description->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 1});
    description->GetElement()->GetRectTransform().SetOffsets({70, 500}, {-70, -60});
    description->SetBestFit(true, 24);
    description->SetLineSpacing(1.15f);
    controller->description = description;

    engine::Text* hint = look::AddCatalogueText(*root, "Hint", "GameRankingContinue",
                                                Style(46, engine::FontStyle::Bold, {1, 1, 1, 0.85f}));
    hint->GetElement()->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    hint->GetElement()->GetRectTransform().SetOffsets({60, -260}, {-60, -140});
    // Under the card, the device going from hand to hand.
    look::PictureInRoom* picture =
        look::AddPicture(*root, "HandoverPicture", look::PICTURE_HANDOVER, {640, 300});
    // These name the neighbours, not the picture's own place: the card is above it and the hint
    // below it.
    picture->above = card;
    picture->below = hint->GetElement();
    root->SetActive(false);
    return controller;
}

}  // namespace zelvi
