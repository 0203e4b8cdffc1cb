/*
 * Plays a scripted match through the game's own screens and takes the store shots on the way:
 * start, settings, start again, match configuration, game, then home. The script clicks what a
 * user would click, waits for the next screen and checks its type before going on; inside the
 * match it clears the waiting flags one by one. For captioned shots, ShowBand adds a band and
 * shrinks the screen's layers below it, and the saved layer state lets GiveRoomBack undo this
 * before the script continues. An unexpected state ends the run through StopRun, and the script
 * returns.
 */
#include "game/simulator/ZelviSimulator.h"

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/ZelviApp.h"
#include "game/match/InterfaceGame.h"
#include "game/match/MatchManager.h"
#include "game/match/MenuOverlayController.h"
#include "game/model/Colors.h"
#include "game/model/MatchSettings.h"
#include "game/model/Player.h"
#include "game/setup/InterfaceMatchConfig.h"
#include "game/setup/InterfaceSettings.h"
#include "game/setup/InterfaceStart.h"
#include "game/simulator/ScreenshotBandController.h"
#include "game/simulator/ScreenshotBandScene.h"
#include "game/text/AppTextProvider.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {

namespace {

// Scaled seconds between two steps of the match: two looks of the match's
// waits at any time scale, and time for its panels to settle.
constexpr float STEP_SECONDS = 2.0f;
// Reference units between the caption and the screen shown below it.
constexpr float BAND_GAP = 28.0f;

}  // namespace

// Puts the card selection back to the stock cards with no user group selected, whatever an earlier
// run left behind. Without an application object just the base reset takes place.
void ZelviSimulator::ResetSimulator() {
    QuorvelSimulator::ResetSimulator();
    ZelviApp* app = ZelviApp::Instance();
    if (app == nullptr) return;
    app->SetStockCardsSelected(true);
    if (UserCardGroupManager* groups = app->GetUserCardGroupManager()) groups->DeselectAllUserCardGroups();
    app->InitializeRepository();
    // The rotation starts afresh, so the cards dealt depend only on the run.
    app->SetSelectedCardSetIsDirty();
    if (IsScreenshotMode()) {
        app->SetShowAskFeedback(false);
        engine::Time::SetTimeScale(SCREENSHOT_TIME_SCALE);
    }
}

// Within this class the name hides engine::WaitSeconds. An unqualified call waits on the real
// clock, while the match loop names the engine's function explicitly to wait on the scaled one.
engine::Task ZelviSimulator::WaitSeconds(float seconds) {
    // seconds × time scale on the scaled clock is `seconds` of real time; the
    // real clock says the same without depending on the scale being above 0.
    co_await engine::WaitRealSeconds(seconds);
}

// Every call first undoes the previous band, so two calls in a row never shrink the screen twice.
// With show false that is all it does, and bandIndex plays no part.
void ZelviSimulator::ShowBand(bool show, int bandIndex) {
    GiveRoomBack();
    if (ScreenshotBandController* band = currentBand.Get()) band->GetElement()->Destroy();
    currentBand = nullptr;
    if (!show || !bandTemplate) return;
    engine::SceneManager* scenes = engine::SceneManager::Instance();
    engine::Element* canvas = scenes != nullptr ? scenes->GetActiveScene().Find("Canvas") : nullptr;
    if (canvas == nullptr) {
        engine::LogError("Capture: no \"Canvas\" to put band " + std::to_string(bandIndex) + " on");
        return;
    }
    engine::Element* made = engine::Instantiate(bandTemplate, *canvas);
    ScreenshotBandController* band =
        made != nullptr ? made->GetComponentInChildren<ScreenshotBandController>(true) : nullptr;
    if (band == nullptr) return;
    currentBand = band;
    band->InitializeBand(bandIndex);
    // A language without this band's texts shows the screen as it is.
    if (band->GetElement()->IsActiveSelf()) MakeRoomForBand(*canvas, *made);
}

void ZelviSimulator::MakeRoomForBand(engine::Element& canvas, const engine::Element& band) {
    const float height = canvas.GetRectTransform().GetSize().y;
    const float top = band.GetRectTransform().GetOffsetMax().y + BAND_GAP;
    // A canvas no taller than the caption and its gap has no room to give: the layers keep their
    // size and the band simply lies over them.
    if (height <= top) return;
    // The screen keeps the layout it has on the device, every row and
    // picture of it, only smaller: its bottom edge stays, its top comes
    // down to just below the caption.
    const float scale = (height - top) / height;
    const engine::Vec2 pivot{0.5f, 1.0f};
    const auto* canvasImage = canvas.GetComponent<engine::Image>();
    const engine::Color screenColor =
        canvasImage != nullptr ? canvasImage->GetColor() : engine::Color::White();
    for (const auto& child : canvas.GetChildren()) {
        engine::Element* layer = child.get();
        if (layer == &band) continue;
        engine::RectTransform& rect = layer->GetRectTransform();
        // Only the layers that fill the canvas (the safe area, the start
        // screen's backdrop, the overlays' layer) are the screen itself.
        if (rect.GetAnchorMin() != engine::Vec2{0, 0} || rect.GetAnchorMax() != engine::Vec2{1, 1}) continue;
        engine::RectMask* mask = layer->GetComponent<engine::RectMask>();
        const bool maskWasEnabled = mask != nullptr && mask->IsEnabled();
        if (mask == nullptr) mask = layer->AddComponent<engine::RectMask>();
        mask->SetEnabled(true);
        // Pivot and scale are saved before they are changed below. A mask added here is recorded
        // as not enabled, so GiveRoomBack switches it off rather than removing it, and a later
        // band finds and reuses it.
        movedLayers.push_back({layer, rect.GetPivot(), rect.GetScale(), mask, maskWasEnabled});
        rect.SetPivot(pivot);
        rect.SetScale(scale);
    }
    // Built after the loop because the backdrop is itself a child that fills the canvas: made
    // earlier, it would be taken for one of the screen's layers and scaled as well.
    engine::Element* backdrop = BuildScreenshotBackdrop(canvas, screenColor, pivot, scale);
    // Behind the screen's layers, which draw in the order of the children.
    backdrop->SetAsFirstSibling();
    bandBackdrop = backdrop;
}

// Layers, masks and backdrop are held through references that may have gone null, as when their
// screen was left with a band still up; those are skipped. Clearing the list makes a second call
// do nothing.
void ZelviSimulator::GiveRoomBack() {
    for (MovedLayer& moved : movedLayers) {
        if (engine::Element* layer = moved.layer.Get()) {
            engine::RectTransform& rect = layer->GetRectTransform();
            rect.SetPivot(moved.pivot);
            rect.SetScale(moved.scale);
        }
        if (engine::RectMask* mask = moved.mask.Get()) mask->SetEnabled(moved.maskWasEnabled);
    }
    movedLayers.clear();
    if (engine::Element* backdrop = bandBackdrop.Get()) backdrop->Destroy();
    bandBackdrop = nullptr;
}

// All three indices count from 0. The listed steps pick answer 1 and the rest answer 0: in the
// second round's second trip, k = 2 gives 1 while k = 0 gives 0. Being fixed, the choices do not
// vary between runs.
int ZelviSimulator::GetScriptedAnswer(int round, int trip, int k) {
    struct Step {
        int r, t, k;
    };
    static constexpr Step SECOND_CHOICE[] = {{0, 0, 1}, {0, 1, 2}, {1, 1, 2}, {1, 2, 3}};
    for (const Step& step : SECOND_CHOICE)
        if (step.r == round && step.t == trip && step.k == k) return 1;
    return 0;
}

MatchManager* ZelviSimulator::ExpectMatch() {
    if (IsRunStopped()) return nullptr;
    MatchManager* manager = matchManager.Get();
    if (manager == nullptr || dynamic_cast<InterfaceGame*>(GetSceneInterface()) == nullptr)
        StopRun("expected the game screen, found " + DescribeCurrentScreen());
    return manager;
}

// Checks, but does not clear, the flag: the caller does that after a true result. A null manager
// needs no message, as ExpectMatch has by then stopped the run with a reason. The message counts
// from 1, so round index 1 and trip index 0 read "round 2, trip 1".
bool ZelviSimulator::Release(MatchManager* manager, const char* what, bool waiting) {
    if (manager == nullptr) return false;
    if (!waiting) {
        StopRun(std::string("the match was not waiting for ") + what + " (round " +
                std::to_string(manager->GetCurrentRound() + 1) + ", trip " +
                std::to_string(manager->GetCurrentTrip() + 1) + ")");
        return false;
    }
    return true;
}

// Uncaptioned and captioned shots share one counter for their names, so adding, dropping or moving
// a TakeScreenshot call renames those after it.
engine::Task ZelviSimulator::DoScreenshotsSimulation() {
    ZelviApp* app = ZelviApp::Instance();
    if (app == nullptr) {
        StopRun("no application object");
        co_return;
    }
    co_await WaitSeconds(0.5f);

    InterfaceStart* start = ExpectScreen<InterfaceStart>("the start screen");
    if (start == nullptr) co_return;
    start->ClickSettings();
    co_await WaitForNextScene();

    InterfaceSettings* settings = ExpectScreen<InterfaceSettings>("the settings screen");
    if (settings == nullptr) co_return;
    settings->ChangeLanguage(app->GetLanguage());
    settings->ClickBack();
    co_await WaitForNextScene();

    if (ExpectScreen<InterfaceStart>("the start screen") == nullptr) co_return;
    ShowBand(true, 0);
    co_await TakeScreenshot();
    ShowBand(false, 0);

    MatchSettings* matchSettings = app->GetMatchSettings();
    if (matchSettings == nullptr) {
        StopRun("no match settings");
        co_return;
    }
    matchSettings->SetRounds(SCRIPT_ROUNDS);
    // The palette's display order, as new players get their colours.
    const std::vector<engine::Color>& colors = Colors::GetPlayerColorsInDisplayOrder();
    std::vector<Player> players;
    const std::vector<std::string> names = AppTextProvider::GetSamplePlayerNames();
    // Colours repeat once the palette is used up: with a palette of 8, the ninth name would get
    // the first colour again.
    for (std::size_t i = 0; i < names.size(); ++i) players.emplace_back(names[i], colors[i % colors.size()]);
    matchSettings->SetPlayers(std::move(players));

    // Fetched again: the pointer from the beginning belongs to the start screen that was left for
    // the settings.
    start = ExpectScreen<InterfaceStart>("the start screen");
    if (start == nullptr) co_return;
    start->ClickPlay();
    co_await WaitForNextScene();

    InterfaceMatchConfig* config = ExpectScreen<InterfaceMatchConfig>("the match configuration screen");
    if (config == nullptr) co_return;
    ShowBand(true, 0);
    co_await TakeScreenshot();
    ShowBand(false, 0);
    config = ExpectScreen<InterfaceMatchConfig>("the match configuration screen");
    if (config == nullptr) co_return;
    config->ClickOk();
    co_await WaitForNextScene();

    InterfaceGame* game = ExpectScreen<InterfaceGame>("the game screen");
    if (game == nullptr) co_return;
    matchManager = game->matchManager;
    MatchManager* manager = ExpectMatch();
    if (manager == nullptr) co_return;
    // Read from the running match, so the loops follow the match being played. A round has as many
    // trips as players, and each player answers once per trip: 2 rounds of 3 players make 6 trips
    // and 18 answers.
    const int rounds = manager->GetMatch().GetSettings().GetRounds();
    const int numPlayers = manager->GetMatch().GetSettings().GetNumPlayers();

    for (int r = 0; r < rounds; ++r) {
        for (int t = 0; t < numPlayers; ++t) {
            for (int k = 0; k < numPlayers; ++k) {
                // Taken before the next player is let in, so it shows the match still waiting for
                // that player. The same k is shot again below, once the wait is over.
                if (r == 1 && t == 1 && k == 2) co_await TakeScreenshot();
                // Looked up anew after each suspension, since the match may have gone while the
                // script was waiting.
                manager = ExpectMatch();
                if (!Release(manager, "the next player", manager && manager->GetWaitingForNextPlayer()))
                    co_return;
                manager->SetWaitingForNextPlayer(false);
                co_await engine::WaitSeconds(STEP_SECONDS);

                if (r == 0 && t == 0 && k == 0) {
                    ShowBand(true, 1);
                    co_await TakeScreenshot();
                    ShowBand(false, 1);
                } else if (r == 1 && t == 1 && (k == 0 || k == 2)) {
                    co_await TakeScreenshot();
                }
                manager = ExpectMatch();
                if (!Release(manager, "a choice", manager && manager->GetWaitingForPlayerChoice())) co_return;
                // The answer has to be in place before the flag is cleared, because clearing it
                // lets the match go on with the choice.
                manager->SetLastSelectedAnswer(GetScriptedAnswer(r, t, k));
                manager->SetWaitingForPlayerChoice(false);
                co_await engine::WaitSeconds(STEP_SECONDS);
            }
            if (r == 0 && t == 0) {
                ShowBand(true, 2);
                co_await TakeScreenshot();
                ShowBand(false, 2);
            }
            manager = ExpectMatch();
            if (!Release(manager, "the trip result's click",
                         manager && manager->GetWaitingForTripResultsClick()))
                co_return;
            manager->SetWaitingForTripResultsClick(false);
            co_await engine::WaitSeconds(STEP_SECONDS);
        }
    }

    if (IsRunStopped()) co_return;
    co_await TakeScreenshot();
    manager = ExpectMatch();
    if (manager == nullptr) co_return;
    if (manager->menuOverlayController == nullptr) {
        StopRun("the game screen has no menu");
        co_return;
    }
    manager->menuOverlayController->ClickHome();
    co_await WaitForNextScene();
}

}  // namespace zelvi
