#pragma once

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "game/model/GameState.h"
#include "game/model/MatchSettings.h"
#include "game/model/RemainingCardsInfo.h"
#include "game/model/Repository.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi::testing {

// The game state an application would hold, owned by the test: a fresh
// in-memory store, the user groups, a repository, a rotation and settings.
class TestGameState : public GameState {
public:
    TestGameState() { engine::PreferenceStore::Instance().ResetForTesting(); }
    ~TestGameState() override { engine::PreferenceStore::Instance().ResetForTesting(); }

    bool GetStockCardsSelected() const override { return stockCardsSelected; }
    UserCardGroupManager* GetUserCardGroupManager() const override { return &groups; }
    Repository* GetRepository() const override { return &repository; }
    RemainingCardsInfo* GetRemainingCardsInfo() const override { return &rotation; }
    MatchSettings* GetMatchSettings() const override { return &settings; }

    bool stockCardsSelected = true;
    mutable UserCardGroupManager groups;
    mutable Repository repository;
    mutable RemainingCardsInfo rotation;
    mutable MatchSettings settings;
};

// Collects the log lines written while it lives, and keeps them off stderr.
class LogCapture {
public:
    LogCapture() {
        engine::SetLogToStderr(false);
        previous = engine::SetLogCallback([this](engine::LogLevel level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    ~LogCapture() {
        engine::SetLogCallback(previous);
        engine::SetLogToStderr(true);
    }

    bool Contains(const std::string& text) const {
        for (const auto& entry : lines) {
            if (entry.second.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::LogCallback previous;
};

// Adds a stored, selected user group with the given cards (question, answers)
// through the manager's own operations, and returns its index.
inline int AddUserGroup(UserCardGroupManager& manager, const std::string& title,
                        const std::vector<std::pair<std::string, std::vector<std::string>>>& cards) {
    const int g = manager.AddNewGroup();
    UserCardGroupInfo& group = manager.Groups[g];
    group.UpdateTitle(manager, g, title);
    for (const auto& [question, answers] : cards) {
        const int c = group.AddNewCard(manager, g);
        group.Cards[c].UpdateQuestion(manager, g, c, question);
        for (int a = 0; a < static_cast<int>(answers.size()); ++a) {
            group.Cards[c].UpdateAnswer(manager, g, c, a, answers[a]);
        }
    }
    return g;
}

}  // namespace zelvi::testing
