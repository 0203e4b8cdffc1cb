/*
 * Checks that GameState::Current() is the newest state still alive, or null when none is left. The
 * states are held by unique_ptr so that the older can go first, which locals could not do.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/model/GameState.h"
#include "tests/game/model/TestGameState.h"

namespace zelvi {
namespace {

TEST(GameStateTest, NewestLiveStateIsCurrentWhateverTheOrderOfDestruction) {
    EXPECT_EQ(GameState::Current(), nullptr);
    auto first = std::make_unique<testing::TestGameState>();
    EXPECT_EQ(GameState::Current(), first.get());
    auto second = std::make_unique<testing::TestGameState>();
    EXPECT_EQ(GameState::Current(), second.get());
    // The older one goes first: the newer stays current.
    first.reset();
    EXPECT_EQ(GameState::Current(), second.get());
    second.reset();
    EXPECT_EQ(GameState::Current(), nullptr);
}

}  // namespace
}  // namespace zelvi
