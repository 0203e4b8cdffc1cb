// Costs of the card model: loading and renumbering the user's groups,
// building the repository, preparing a card and dealing a deck.
//
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and read the medians.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "game/model/Card.h"
#include "game/model/GameState.h"
#include "game/model/MatchSettings.h"
#include "game/model/RemainingCardsInfo.h"
#include "game/model/Repository.h"
#include "game/text/QuorvelLanguage.h"
#include "game/usercards/UserCardGroupManager.h"

namespace {

using namespace zelvi;

class BenchState : public GameState {
public:
    bool GetStockCardsSelected() const override { return true; }
    UserCardGroupManager* GetUserCardGroupManager() const override { return &groups; }
    Repository* GetRepository() const override { return &repository; }
    RemainingCardsInfo* GetRemainingCardsInfo() const override { return &rotation; }
    MatchSettings* GetMatchSettings() const override { return &settings; }

    mutable UserCardGroupManager groups;
    mutable Repository repository;
    mutable RemainingCardsInfo rotation;
    mutable MatchSettings settings;
};

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

constexpr int GROUPS = 100;
constexpr int CARDS_PER_GROUP = 50;

// 100 stored groups of 50 complete cards each, written the way the editors
// write them. Every card's texts differ from those of every other group, so
// moving a group to a lower index rewrites its texts: only the flags and the
// empty answer slots stay as they were.
void StoreUserGroups() {
    UserCardGroupManager manager;
    for (int g = 0; g < GROUPS; ++g) {
        manager.AddNewGroup();
        UserCardGroupInfo& group = manager.Groups[g];
        group.UpdateTitle(manager, g, "Group number " + std::to_string(g));
        for (int c = 0; c < CARDS_PER_GROUP; ++c) {
            group.AddNewCard(manager, g);
            UserCardInfo& card = group.Cards[c];
            card.UpdateQuestion(manager, g, c,
                                "Which of us would most likely win question " + std::to_string(c) + "?");
            card.UpdateAnswer(manager, g, c, 0, "@@");
            card.UpdateAnswer(manager, g, c, 1, "Nobody at all");
            card.UpdateAnswer(manager, g, c, 2, "Everybody here");
        }
    }
}

void BM_LoadGroups(benchmark::State& state) {
    Store().ResetForTesting();
    StoreUserGroups();
    Store().Flush();
    for (auto _ : state) {
        UserCardGroupManager manager;
        manager.LoadGroups();
        benchmark::DoNotOptimize(manager.Groups.data());
        if (manager.GetTotalNumberOfUserCards() != GROUPS * CARDS_PER_GROUP)
            state.SkipWithError("cards lost");
    }
    Store().ResetForTesting();
}
BENCHMARK(BM_LoadGroups)->Unit(benchmark::kMillisecond);

// DeleteGroup(0) rewrites every later group one index lower. In memory, and
// on disk with the single transaction that commits it.
void BM_DeleteGroup0(benchmark::State& state) {
    const bool onDisk = state.range(0) != 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zelvi-bench-model";
    for (auto _ : state) {
        state.PauseTiming();
        Store().ResetForTesting();
        if (onDisk) {
            std::filesystem::remove_all(dir);
            Store().Open(dir.string());
        }
        StoreUserGroups();
        Store().Flush();
        UserCardGroupManager manager;
        manager.LoadGroups();
        state.ResumeTiming();

        manager.DeleteGroup(0);
        if (onDisk && !Store().Flush()) state.SkipWithError("flush failed");
    }
    Store().ResetForTesting();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DeleteGroup0)->Arg(0)->Arg(1)->ArgName("disk")->Unit(benchmark::kMillisecond);

// The store's share of the above: committing the changes DeleteGroup(0)
// leaves pending, in the one transaction.
void BM_DeleteGroup0CommitOnly(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zelvi-bench-model-commit";
    for (auto _ : state) {
        state.PauseTiming();
        Store().ResetForTesting();
        std::filesystem::remove_all(dir);
        Store().Open(dir.string());
        StoreUserGroups();
        Store().Flush();
        UserCardGroupManager manager;
        manager.LoadGroups();
        manager.DeleteGroup(0);
        state.ResumeTiming();

        if (!Store().Flush()) state.SkipWithError("flush failed");
    }
    Store().ResetForTesting();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DeleteGroup0CommitOnly)->Unit(benchmark::kMillisecond);

const std::vector<std::pair<const char*, QuorvelLanguage>> LANGUAGES = {
    {"en", QuorvelLanguage::English},   {"es", QuorvelLanguage::Spanish}, {"pt", QuorvelLanguage::Portuguese},
    {"uk", QuorvelLanguage::Ukrainian}, {"fr", QuorvelLanguage::French},  {"tr", QuorvelLanguage::Turkish},
    {"pl", QuorvelLanguage::Polish},    {"it", QuorvelLanguage::Italian}, {"ru", QuorvelLanguage::Russian},
};

void BM_RepositoryInitialize(benchmark::State& state) {
    engine::SetLogToStderr(false);  // sets not delivered yet log their absence
    const QuorvelLanguage language = LANGUAGES[state.range(0)].second;
    Repository repository;
    for (auto _ : state) {
        repository.Initialize(language);
        benchmark::DoNotOptimize(repository.GetCards().data());
    }
    state.SetLabel(std::string(LANGUAGES[state.range(0)].first) + ": " +
                   std::to_string(repository.GetTotalNumberOfStockCards()) + " cards");
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_RepositoryInitialize)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// A set of the largest real size (138 cards, the mix of choice counts of the
// real sets), for when a language's file is not there yet.
std::string SyntheticSet() {
    std::string text;
    for (int i = 0; i < 138; ++i) {
        const int choices = i == 34 ? 20 : i == 35 ? 16 : 2 + i % 4;
        text += "If I could choose, for card number " + std::to_string(i) + ", I would rather pick";
        for (int c = 0; c < choices; ++c) text += "\tChoice number " + std::to_string(c) + " of this card";
        text += '\n';
    }
    return text;
}

void BM_RegisterSyntheticSet(benchmark::State& state) {
    const std::string text = SyntheticSet();
    for (auto _ : state) {
        Repository repository;
        repository.RegisterStockSetText(text, "synthetic");
        benchmark::DoNotOptimize(repository.GetCards().data());
    }
}
BENCHMARK(BM_RegisterSyntheticSet)->Unit(benchmark::kMicrosecond);

// The language chooser switches to every listed language and back: 18 rebuilds.
void BM_LanguageChooserRebuilds(benchmark::State& state) {
    engine::SetLogToStderr(false);
    Repository repository;
    for (auto _ : state) {
        for (const auto& [code, language] : LANGUAGES) {
            repository.Initialize(language);
            benchmark::DoNotOptimize(repository.GetTotalNumberOfStockCards());
            repository.Initialize(QuorvelLanguage::English);
        }
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_LanguageChooserRebuilds)->Unit(benchmark::kMicrosecond);

std::vector<std::string> PlayerNames(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("Player " + std::to_string(i));
    return names;
}

void BM_PrepareTwentyChoicesTwentyPlayers(benchmark::State& state) {
    std::vector<std::string> choices;
    for (int i = 0; i < 20; ++i) choices.push_back("Famous person " + std::to_string(i));
    const Card original(CardId::CreateStock(34), "I would rather have dinner with", choices);
    const std::vector<std::string> names = PlayerNames(20);
    engine::Random::InitState(1);
    for (auto _ : state) {
        Card card = original;
        card.Prepare(names, 7);
        benchmark::DoNotOptimize(card.GetChoices().data());
    }
}
BENCHMARK(BM_PrepareTwentyChoicesTwentyPlayers)->Unit(benchmark::kMicrosecond);

// 20 players x 10 rounds: 200 cards off the rotation, from a repository of
// the English set plus 5000 user cards.
void BM_GetDeckTwentyPlayersTenRounds(benchmark::State& state) {
    engine::SetLogToStderr(false);
    Store().ResetForTesting();
    BenchState game;
    StoreUserGroups();
    game.groups.LoadGroups();
    game.repository.Initialize(QuorvelLanguage::English);
    std::vector<Player> players;
    for (int i = 0; i < 20; ++i) players.emplace_back("Player " + std::to_string(i), engine::Color{});
    game.settings = MatchSettings(players, 10);
    engine::Random::InitState(2);
    for (auto _ : state) {
        Deck deck = game.repository.GetDeck(game.settings);
        if (deck.GetNumCards() != 200) state.SkipWithError("short deck");
        benchmark::DoNotOptimize(deck.GetCards().size());
    }
    state.SetLabel(std::to_string(game.repository.GetTotalNumberOfCards()) + " cards");
    Store().ResetForTesting();
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_GetDeckTwentyPlayersTenRounds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
