// A whole match of 20 players and 10 rounds (200 trips, 4,000 answers)
// played on the game screen as players would: each hand-over, choice and
// trip result pressed through its button, the clock moving in frames of
// 0.1 s (the turn loop's pause), the screen laid out every frame at the
// reference size. No pixels are drawn: the headless renderer's cost is the
// render benchmark's business. Memory: the peak resident size after one
// match and after ten more, which must not grow with the number of matches.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/ZelviApp.h"
#include "game/match/CardController.h"
#include "game/match/GameScene.h"
#include "game/match/MatchManager.h"
#include "game/match/NextPlayerOverlayController.h"
#include "game/match/TripResultController.h"
#include "game/model/Colors.h"
#include "game/model/MatchSettings.h"
#include "game/usercards/UserCardGroupManager.h"

namespace {

constexpr int PLAYERS = 20;
constexpr int ROUNDS = 10;

// The application with enough cards for 200 trips: the stock set has fewer,
// so a selected user group of 100 cards joins it.
std::unique_ptr<engine::Element> MakeApp() {
    engine::PreferenceStore::Instance().ResetForTesting();
    engine::Random::InitState(1);
    auto app = zelvi::ZelviApp::CreateForTesting();
    auto* zelviApp = app->GetComponent<zelvi::ZelviApp>();
    zelvi::UserCardGroupManager& groups = *zelviApp->GetUserCardGroupManager();
    const int g = groups.AddNewGroup();
    zelvi::UserCardGroupInfo& group = groups.Groups[static_cast<std::size_t>(g)];
    group.UpdateSelected(groups, g, true);
    for (int k = 0; k < 100; ++k) {
        const int c = group.AddNewCard(groups, g);
        zelvi::UserCardInfo& card = group.Cards[static_cast<std::size_t>(c)];
        card.UpdateQuestion(groups, g, c, "Question " + std::to_string(k));
        for (int a = 0; a < 3; ++a) card.UpdateAnswer(groups, g, c, a, "Answer " + std::to_string(a));
        card.UpdateSelected(groups, g, c, true);
    }
    zelviApp->InitializeRepository();
    zelviApp->SetSelectedCardSetIsDirty();
    std::vector<zelvi::Player> players;
    for (int i = 0; i < PLAYERS; ++i)
        players.emplace_back("Player " + std::to_string(i + 1), zelvi::Colors::GetPlayerColors()[i]);
    zelviApp->SetMatchSettings(std::make_unique<zelvi::MatchSettings>(std::move(players), ROUNDS));
    return app;
}

void Frame(engine::SceneManager& scenes) {
    engine::Input::BeginFrame();
    engine::Time::AdvanceVirtual(0.1);
    scenes.RunFrame();
}

// Plays one match to its final scores; returns the answers given.
int PlayMatch(engine::SceneManager& scenes) {
    scenes.Load(zelvi::GameScene::SCENE_NAME);
    scenes.EndOfFrame();
    Frame(scenes);
    auto* manager = scenes.GetActiveScene().GetRoot()->GetComponentInChildren<zelvi::MatchManager>(true);
    int answers = 0;
    for (int guard = 0; guard < 100000 && !manager->IsMatchOver(); ++guard) {
        // Long enough for the loop to look and for the next step to take a tap.
        for (int i = 0; i < 6; ++i) Frame(scenes);
        if (manager->IsShowingNextPlayerOverlay()) {
            manager->nextPlayerOverlayController->GetElement()->GetComponent<engine::Button>()->Press();
        } else if (manager->IsShowingTripResult()) {
            manager->tripResultController->continueButton->Press();
        } else if (manager->IsShowingCardPanel() && manager->GetWaitingForPlayerChoice()) {
            manager->cardController->choiceButtons[static_cast<std::size_t>(answers % 2)]->Press();
            if (!manager->GetWaitingForPlayerChoice()) ++answers;
        }
    }
    return manager->IsMatchOver() ? answers : -1;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_Match20Players10Rounds(benchmark::State& state) {
    engine::Time::ResetForTesting();
    engine::SceneManager scenes;
    scenes.Register(zelvi::GameScene::SCENE_NAME, &zelvi::GameScene::Build);
    auto app = MakeApp();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int answers = PlayMatch(scenes);
        const auto end = std::chrono::steady_clock::now();
        if (answers != PLAYERS * PLAYERS * ROUNDS) {
            state.SkipWithError(
                ("the match played " + std::to_string(answers) + " answers, not 4000").c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    scenes.UnloadAll();
}
BENCHMARK(BM_Match20Players10Rounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PeakMemoryOneVersusElevenMatches(benchmark::State& state) {
    engine::Time::ResetForTesting();
    engine::SceneManager scenes;
    scenes.Register(zelvi::GameScene::SCENE_NAME, &zelvi::GameScene::Build);
    auto app = MakeApp();
    long afterOne = 0, afterTen = 0;
    for (auto _ : state) {
        PlayMatch(scenes);
        afterOne = PeakKilobytes();
        for (int i = 0; i < 10; ++i) PlayMatch(scenes);
        afterTen = PeakKilobytes();
    }
    state.counters["peak_kB_after_1"] = static_cast<double>(afterOne);
    state.counters["peak_kB_after_11"] = static_cast<double>(afterTen);
    state.counters["growth_kB"] = static_cast<double>(afterTen - afterOne);
    if (afterTen - afterOne > 1024)
        state.SkipWithError("peak memory grew by more than 1 MB over ten matches");
    scenes.UnloadAll();
}
BENCHMARK(BM_PeakMemoryOneVersusElevenMatches)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
