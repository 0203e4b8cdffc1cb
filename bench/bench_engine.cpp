// The engine's own costs: starting a headless run up to its first drawn
// frame, one frame over a large tree, hit testing, and resuming many tasks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/EngineTestScene.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "game/entry/ZelviEntry.h"
#include "game/entry/ZelviRun.h"

namespace {

std::filesystem::path TempFolder(const std::string& name) {
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("zelvi_bench_" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

// Start-up (store, generator, SDL, surface, the engine's own test scene) to the
// end of the first drawn frame. Fonts stay loaded between iterations, as they
// would not across processes; bench/engine_startup.sh measures whole cold
// processes of the game.
void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    std::filesystem::path folder = TempFolder("start");
    std::filesystem::path script = folder / "empty.zscript";
    std::ofstream(script) << "# nothing: start, draw the first frame, stop\n";
    for (auto _ : state) {
        std::filesystem::remove_all(folder / "data");
        engine::AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = (folder / "data").string();
        options.scriptPath = script.string();
        engine::Application app(options);
        engine::EngineTestScene::Register(app.GetSceneManager());
        int code = app.Run(engine::EngineTestScene::SCENE_NAME);
        if (code != 0 || app.GetSecondsToFirstFrame() < 0) state.SkipWithError("the run drew no frame");
        state.SetIterationTime(app.GetSecondsToFirstFrame());
    }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The game itself: its scenes, its application object's start-up sequence
// (store, languages, card repository, rotation) and its start screen, timed
// from Run() to the end of the first drawn frame on a fresh data folder.
void BM_GameStartToFirstFrame(benchmark::State& state) {
    std::filesystem::path folder = TempFolder("game_start");
    std::filesystem::path script = folder / "empty.zscript";
    std::ofstream(script) << "# nothing\n";
    for (auto _ : state) {
        std::filesystem::remove_all(folder / "data");
        engine::AppOptions options = zelvi::ZelviAppOptions();
        options.headless = true;
        options.seed = 1;
        options.dataDir = (folder / "data").string();
        options.scriptPath = script.string();
        engine::Application app(options);
        zelvi::RegisterScenes(app.GetSceneManager());
        app.SetPersistentBuilder(&zelvi::BuildPersistentObjects);
        int code = app.Run(zelvi::FIRST_SCENE_NAME);
        if (code != 0 || app.GetSecondsToFirstFrame() < 0) state.SkipWithError("the game drew no frame");
        state.SetIterationTime(app.GetSecondsToFirstFrame());
    }
}
BENCHMARK(BM_GameStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

class Counter : public engine::Component {
public:
    void OnUpdate() override { ++count; }
    bool IsRaycastTarget() const override { return true; }
    int count = 0;
};

// A tree of `rows` rows of 10 elements each, every element with a component.
void BuildGrid(engine::Element& root, int rows) {
    for (int r = 0; r < rows; ++r) {
        engine::Element* row = root.AddChild("Row");
        row->GetRectTransform().SetAnchors({0, 0}, {1, 0});
        row->GetRectTransform().SetOffsets({0, r * 20.0f}, {0, r * 20.0f + 20});
        for (int c = 0; c < 10; ++c) {
            engine::Element* cell = row->AddChild("Cell");
            cell->GetRectTransform().SetAnchors({c / 10.0f, 0}, {(c + 1) / 10.0f, 1});
            cell->GetRectTransform().SetOffsets({0, 0}, {0, 0});
            cell->AddComponent<Counter>();
        }
    }
}

void BM_FrameOverTree(benchmark::State& state) {
    engine::Time::ResetForTesting();
    engine::SceneManager scenes;
    BuildGrid(*scenes.GetActiveScene().GetRoot(), static_cast<int>(state.range(0)));
    scenes.RunFrame();
    for (auto _ : state) {
        engine::Time::AdvanceVirtual(1.0 / 60);
        scenes.RunFrame({1080, 1920});
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 11);
}
BENCHMARK(BM_FrameOverTree)->Arg(10)->Arg(100)->Arg(1000);

void BM_RaycastOverTree(benchmark::State& state) {
    engine::Time::ResetForTesting();
    engine::SceneManager scenes;
    BuildGrid(*scenes.GetActiveScene().GetRoot(), static_cast<int>(state.range(0)));
    scenes.RunFrame({1080, 1920});
    float y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Input::Raycast({540, y}));
        y = y > 1900 ? 0 : y + 7;
    }
}
BENCHMARK(BM_RaycastOverTree)->Arg(10)->Arg(100)->Arg(1000);

engine::Task Ticker() {
    for (;;) co_await engine::NextFrame();
}

void BM_ResumeTasks(benchmark::State& state) {
    engine::Time::ResetForTesting();
    engine::TaskList list;
    for (int i = 0; i < state.range(0); ++i) list.Start(Ticker());
    for (auto _ : state) {
        engine::Time::BeginFrame();
        engine::TaskScheduler::ResumeDue();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResumeTasks)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
