#include "game/match/GameScene.h"

#include "engine/motion/Confetti.h"
#include "engine/motion/Tweener.h"
#include "engine/render/Icons.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/InterfaceScene.h"
#include "game/match/CardController.h"
#include "game/match/CardPanelScene.h"
#include "game/match/GameSceneLook.h"
#include "game/match/InterfaceGame.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchMotion.h"
#include "game/match/MenuOverlayScene.h"
#include "game/match/NextPlayerOverlayScene.h"
#include "game/match/OverlayScoreScene.h"
#include "game/match/RectTransformFlyIn.h"
#include "game/match/TripResultScene.h"

// The game screen: the header is built here; each overlay has its builder
// beside its controller (CardPanelScene, TripResultScene,
// NextPlayerOverlayScene, OverlayScoreScene, MenuOverlayScene) and the
// pieces they share are in GameSceneLook.

namespace zelvi {

using namespace gamelook;

namespace {

// ------------------------------------------------------------------ header

struct Header {
    engine::Element* element = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::Button* menu = nullptr;
    engine::Button* ranking = nullptr;
};

Header BuildHeader(engine::Element& parent) {
    Header h;
    h.element = parent.AddChild("Header");
    engine::RectTransform& rt = h.element->GetRectTransform();
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetOffsets({0, 0}, {0, HEADER_HEIGHT});
    h.image = look::AddImage(*h.element, GAME_COLOR);
    h.image->SetShadow(SHADOW, 24, {0, 6});

    // The way back of this screen is the pause menu.
    h.menu = look::AddBackButton(*h.element, HEADER_HEIGHT / 2, engine::icons::MENU, "ButtonMenu");
    h.ranking = look::AddHeaderButton(*h.element, "ButtonRanking", engine::icons::TROPHY);
    h.ranking->GetElement()->GetRectTransform().SetFixed({1, 0.5f}, {-look::HEADER_BUTTON_INSET, 0},
                                                         {look::HEADER_BUTTON_SIZE, look::HEADER_BUTTON_SIZE},
                                                         {1, 0.5f});

    h.text = look::AddText(*h.element, "HeaderText",
                           Style(58, engine::FontStyle::Display, engine::Color::White()));
    // The box is one line of the title high: a name with "your turn" after
    // it shrinks on one line first, and only a very long one breaks into two
    // smaller lines, instead of every longer title wrapping at full size
    // against the header's edges.
    const float titleInset = (HEADER_HEIGHT - HEADER_TITLE_BOX) / 2;
    h.text->GetElement()->GetRectTransform().SetStretch(look::HEADER_TITLE_INSET, titleInset,
                                                        look::HEADER_TITLE_INSET, titleInset);
    h.text->SetBestFit(true, 26);
    // It names the player holding the device, in their own words.
    h.text->SetRichText(false);

    auto* contrast = h.element->AddComponent<ContrastFollower>();
    contrast->background = h.image;
    contrast->graphics = {h.text, IconOf(h.menu), IconOf(h.ranking)};
    contrast->buttons = {h.menu, h.ranking};
    return h;
}

}  // namespace

void GameScene::Build(engine::Scene& scene) {
    ScreenFrame frame = BuildScreenFrame(scene, BACKGROUND);
    engine::Element* canvasElement = frame.canvas->GetElement();
    // The screen's controller and the manager sit on the canvas, above every
    // overlay in the tree, so they hear each frame before the overlays do.
    auto* game = canvasElement->AddComponent<InterfaceGame>();
    game->SetMainCanvas(frame.canvas);
    auto* manager = canvasElement->AddComponent<MatchManager>();
    game->matchManager = manager;
    manager->interfaceGame = game;

    engine::Element& root = *frame.safeAreaPanel;
    Header header = BuildHeader(root);
    manager->headerImage = header.image;
    manager->headerText = header.text;
    header.menu->onClick = [game] { game->ClickBack(); };
    header.ranking->onClick = [manager] { manager->OnClickRanking(); };

    manager->cardController = BuildCardPanel(root, [manager](int index) { manager->OnClickChoice(index); });
    manager->cardController->GetElement()->GetRectTransform().SetStretch(0, HEADER_HEIGHT, 0, 0);
    manager->cardController->objectHeader = header.element;
    manager->cardController->GetElement()->SetActive(false);
    manager->tripResultController = BuildTripResult(root, manager);
    manager->nextPlayerOverlayController = BuildNextPlayerOverlay(root, manager, game);
    manager->overlayScoreController = BuildScoreOverlay(root, manager);
    game->overlayScoreController = manager->overlayScoreController;
    manager->menuOverlayController = BuildMenu(root);

    // Above everything: the motion's layer, which catches the tap that
    // finishes a motion and draws the confetti over the final ranking.
    engine::Element* motionLayer = root.AddChild("Motion");
    motionLayer->GetRectTransform().SetStretch();
    auto* motion = motionLayer->AddComponent<MatchMotion>();
    motion->tweener = motionLayer->AddComponent<engine::Tweener>();
    motion->confetti = motionLayer->AddComponent<engine::Confetti>();
    auto* cardFlyIn = manager->cardController->GetElement()->AddComponent<RectTransformFlyIn>();
    cardFlyIn->side = RectTransformFlyIn::Sides::Bottom;
    cardFlyIn->transition = 1;
    motion->cardFlyIn = cardFlyIn;
    motion->cardController = manager->cardController;
    motion->tripResultController = manager->tripResultController;
    motion->overlayScoreController = manager->overlayScoreController;
    manager->matchMotion = motion;
}

}  // namespace zelvi
