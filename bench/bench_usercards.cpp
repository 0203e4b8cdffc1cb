// The user-card screens with large stores, from the load of the scene to its
// first frame drawn in software at 1080 x 1920 (build, start with every row
// made, layout, draw): the group list with 100 groups and the group editor
// with 500 cards. And importing a shared group of 500 cards: reading and
// validating the text, new identifiers, every route stored. Run with
// --benchmark_repetitions=9 for medians.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/cardeditors/EditGroupScene.h"
#include "game/cardeditors/GroupListScene.h"
#include "game/cardeditors/InterfaceEditGroup.h"
#include "game/cardeditors/InterfaceGroupList.h"
#include "game/core/ZelviApp.h"
#include "game/exchange/UserCardGroupImporterExporter.h"
#include "game/usercards/UserCardGroupManager.h"

namespace {

using zelvi::UserCardGroupImporterExporter;

// A group text of `cards` cards, each with a question and three answers of
// everyday length.
std::string GroupText(const std::string& title, int cards) {
    std::string text = "app:Zelvi\nversion:1\ntitle:" + title + "\n";
    for (int c = 0; c < cards; ++c) {
        text += "question:Card " + std::to_string(c + 1) + ": where would I rather spend a rainy Sunday?\n";
        text += "answer:In bed with a book\nanswer:At the cinema\nanswer:Out in the rain with @@\n";
        text += "answer:\nanswer:\nselected:true\n";
    }
    return text;
}

// The application on a fresh in-memory store holding `groups` groups of
// `cards` cards each.
std::unique_ptr<engine::Element> MakeApp(int groups, int cards) {
    engine::PreferenceStore::Instance().ResetForTesting();
    engine::Random::InitState(1);
    auto app = zelvi::ZelviApp::CreateForTesting();
    zelvi::UserCardGroupManager& manager = *zelvi::ZelviApp::Instance()->GetUserCardGroupManager();
    for (int g = 0; g < groups; ++g) {
        UserCardGroupImporterExporter::ImportGroup(manager,
                                                   GroupText("Group " + std::to_string(g + 1), cards));
    }
    zelvi::ZelviApp::Instance()->SetCurrentEditingGroupIndex(0);
    return app;
}

// Loads the scene and runs it to its first drawn frame; returns the rows
// the screen made.
template <typename Screen>
std::size_t FirstFrame(engine::SceneManager& scenes, engine::Renderer& renderer, const char* scene) {
    scenes.Load(scene);
    scenes.EndOfFrame();
    engine::Input::BeginFrame();
    scenes.Update();
    scenes.EndOfFrame();
    scenes.Layout({1080, 1920});
    renderer.BeginFrame(engine::Color::Black());
    scenes.Draw(renderer);
    renderer.Present();
    auto* screen = scenes.GetActiveScene().GetRoot()->GetComponentInChildren<Screen>(true);
    if (!screen) return 0;
    if constexpr (std::is_same_v<Screen, zelvi::InterfaceGroupList>)
        return screen->GetGroupItemControllers().size();
    else
        return screen->GetCardItemControllers().size();
}

template <typename Screen>
void OpenScreen(benchmark::State& state, const char* scene, engine::SceneBuilder builder, int groups,
                int cards, std::size_t rows) {
    engine::Time::ResetForTesting();
    auto app = MakeApp(groups, cards);
    auto renderer = engine::Renderer::CreateForSurface(1080, 1920);
    engine::SceneManager scenes;
    scenes.Register(scene, std::move(builder));
    scenes.Register("Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        const std::size_t made = FirstFrame<Screen>(scenes, *renderer, scene);
        state.PauseTiming();
        if (made != rows) {
            state.SkipWithError(("the screen made " + std::to_string(made) + " rows").c_str());
            break;
        }
        // Leave the screen, so that the next load builds it afresh.
        scenes.Load("Empty");
        scenes.EndOfFrame();
        state.ResumeTiming();
    }
    scenes.UnloadAll();
}

void BM_GroupListFirstFrame100Groups(benchmark::State& state) {
    // 100 groups of 5 cards and the stock row.
    OpenScreen<zelvi::InterfaceGroupList>(state, zelvi::GroupListScene::SCENE_NAME,
                                          &zelvi::GroupListScene::Build, 100, 5, 101);
}
BENCHMARK(BM_GroupListFirstFrame100Groups)->Unit(benchmark::kMillisecond);

void BM_GroupEditorFirstFrame500Cards(benchmark::State& state) {
    OpenScreen<zelvi::InterfaceEditGroup>(state, zelvi::EditGroupScene::SCENE_NAME,
                                          &zelvi::EditGroupScene::Build, 1, 500, 500);
}
BENCHMARK(BM_GroupEditorFirstFrame500Cards)->Unit(benchmark::kMillisecond);

// Reading, validating and storing a shared group of 500 cards into a store
// that already holds ten groups.
void BM_Import500CardGroup(benchmark::State& state) {
    const std::string text = GroupText("Shared", 500);
    auto app = MakeApp(10, 10);
    zelvi::UserCardGroupManager& manager = *zelvi::ZelviApp::Instance()->GetUserCardGroupManager();
    for (auto _ : state) {
        const auto result = UserCardGroupImporterExporter::ImportGroup(manager, text);
        state.PauseTiming();
        if (!result.added || result.cardsIn != 500) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        manager.DeleteGroup(result.groupIndex);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import500CardGroup)->Unit(benchmark::kMillisecond);

// The reading and validation alone, without the store.
void BM_Parse500CardGroup(benchmark::State& state) {
    const std::string text = GroupText("Shared", 500);
    for (auto _ : state) {
        const auto parsed = UserCardGroupImporterExporter::Parse(text);
        benchmark::DoNotOptimize(parsed.group.Cards.size());
    }
}
BENCHMARK(BM_Parse500CardGroup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
