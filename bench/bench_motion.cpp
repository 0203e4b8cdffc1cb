// The heaviest frame the match's motion draws: the final ranking of six
// players, two of them tied winners, with the confetti flying over it, at
// 1080 x 1920 in software (headless). Each frame moves the clock by 1/60 s,
// runs the updates and the tweens, lays out and draws the whole screen;
// when the celebration ends it starts again. Beside it the same ranking
// standing still, redrawn, for the ratio of what the motion adds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/motion/Confetti.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/ZelviApp.h"
#include "game/match/GameScene.h"
#include "game/match/InterfaceGame.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchMotion.h"
#include "game/model/Colors.h"
#include "game/model/MatchSettings.h"

namespace {

constexpr int PLAYERS = 6;
constexpr int WIDTH = 1080, HEIGHT = 1920;

struct Ranking {
    std::unique_ptr<engine::Element> app;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::Renderer> renderer;
    zelvi::MatchManager* manager = nullptr;

    Ranking() {
        engine::Time::ResetForTesting();
        engine::Input::ResetForTesting();
        engine::PreferenceStore::Instance().ResetForTesting();
        engine::Random::InitState(1);
        renderer = engine::Renderer::CreateForSurface(WIDTH, HEIGHT);
        scenes = std::make_unique<engine::SceneManager>();
        app = zelvi::ZelviApp::CreateForTesting();
        auto* zelviApp = app->GetComponent<zelvi::ZelviApp>();
        std::vector<zelvi::Player> players;
        for (int i = 0; i < PLAYERS; ++i)
            players.emplace_back("Player " + std::to_string(i + 1), zelvi::Colors::GetPlayerColors()[i]);
        zelviApp->SetMatchSettings(std::make_unique<zelvi::MatchSettings>(std::move(players), 1));
        scenes->Register(zelvi::GameScene::SCENE_NAME, &zelvi::GameScene::Build);
        scenes->Load(zelvi::GameScene::SCENE_NAME);
        scenes->EndOfFrame();
        Step();
        manager = scenes->GetActiveScene().GetRoot()->GetComponentInChildren<zelvi::MatchManager>(true);
        // Players 1 and 4 tie at the top: 3, 1, 0, 3, 2, 1 points.
        zelvi::Scoreboard& board = manager->GetMatch().GetBoard();
        const int points[PLAYERS] = {3, 1, 0, 3, 2, 1};
        for (int p = 0; p < PLAYERS; ++p)
            for (int trip = 0; trip < points[p]; ++trip)
                board.SetResult(0, (p + trip + 1) % PLAYERS, p, true);
        manager->interfaceGame->ShowScores(true);
        Celebrate();
    }
    void Celebrate() {
        manager->matchMotion->FinishAll();
        manager->matchMotion->CelebrateFinalScores(manager->GetMatch());
        // Into the burst: the points counted, the confetti up.
        for (int i = 0; i < 60; ++i) Step();
    }
    void Step() {
        engine::Input::BeginFrame();
        engine::Time::AdvanceVirtual(1.0 / 60.0);
        scenes->RunFrame({WIDTH, HEIGHT});
    }
    void Draw() {
        renderer->BeginFrame(engine::Color::Black());
        scenes->Draw(*renderer);
        renderer->Present();
    }
};

void BM_ConfettiOverFinalRanking(benchmark::State& state) {
    Ranking ranking;
    ranking.Draw();
    // ZELVI_BENCH_SCREENSHOT=file.png keeps a picture of what is measured.
    if (const char* path = std::getenv("ZELVI_BENCH_SCREENSHOT")) ranking.renderer->SaveScreenshot(path);
    std::size_t pieces = 0, frames = 0;
    for (auto _ : state) {
        if (!ranking.manager->matchMotion->confetti->IsRunning()) ranking.Celebrate();
        ranking.Step();
        ranking.Draw();
        pieces += ranking.manager->matchMotion->confetti->GetPieces().size();
        ++frames;
    }
    state.counters["pieces"] = frames ? static_cast<double>(pieces) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_ConfettiOverFinalRanking)->Unit(benchmark::kMillisecond);

void BM_StillFinalRanking(benchmark::State& state) {
    Ranking ranking;
    ranking.manager->matchMotion->FinishAll();
    ranking.Step();
    ranking.Draw();
    for (auto _ : state) {
        ranking.Step();
        ranking.Draw();
    }
}
BENCHMARK(BM_StillFinalRanking)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
