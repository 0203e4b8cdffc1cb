/*
 * Checks how a Scoreboard turns single right guesses into player scores, a maximum and a ranking,
 * and how it treats indices and sizes outside its range. The tests mark guesses with SetResult,
 * directly or through Give, and call UpdateRanking before they read scores or ranks. RankedPlayers
 * then reads the whole order back, so that one comparison covers every place.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/model/Scoreboard.h"
#include "tests/support/CaseRow.h"

namespace zelvi {
namespace {

std::vector<int> RankedPlayers(const Scoreboard& board) {
    std::vector<int> order;
    for (int k = 0; k < board.GetNumPlayers(); ++k) {
        // EXPECT_TRUE doesn't stop the loop, so a failed lookup that leaves player alone puts -1
        // in the order, which matches no expected ranking.
        int player = -1, points = -1;
        EXPECT_TRUE(board.GetPlayerAtRanking(k, player, points));
        order.push_back(player);
    }
    return order;
}

// Gives `player` `points` right guesses, spread over rounds and trips.
void Give(Scoreboard& board, int player, int points) {
    // A player can get at most rounds * (players - 1) points here; any beyond that are dropped
    // without a failure. With 5 rounds and 3 players the limit is 10, enough for the largest case
    // below.
    for (int r = 0; r < board.GetNumRounds() && points > 0; ++r) {
        for (int t = 0; t < board.GetNumPlayers() && points > 0; ++t) {
            // The player's own trips are skipped, so with 4 players a round holds 3 points and a
            // fourth goes into the next round.
            if (t == player) continue;
            board.SetResult(r, t, player, true);
            --points;
        }
    }
}

TEST(ScoreboardTest, FreshBoardHasNoPointsAndPlayerOrder) {
    Scoreboard board(3, 4);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(board.GetPlayerScore(p), 0);
    EXPECT_EQ(board.GetMaxScore(), 0);
    board.UpdateRanking();
    EXPECT_EQ(RankedPlayers(board), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(board.GetMaxScore(), 0);
}

TEST(ScoreboardTest, RankingByPointsTiesKeepTheLowerIndexFirst) {
    struct Case {
        std::vector<int> points;
        std::vector<int> ranking;
    };
    const std::vector<Case> cases = {
        {{3, 5, 3}, {1, 0, 2}},
        {{0, 0, 0}, {0, 1, 2}},
        {{1, 2, 3, 4}, {3, 2, 1, 0}},
        {{2, 4, 4, 2, 4}, {1, 2, 4, 0, 3}},
    };
    // In the last case players 1, 2 and 4 tie at 4 points and come first in index order, then
    // players 0 and 3 with 2 each.
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        const int n = static_cast<int>(c.points.size());
        Scoreboard board(5, n);
        for (int p = 0; p < n; ++p) Give(board, p, c.points[p]);
        board.UpdateRanking();
        EXPECT_EQ(RankedPlayers(board), c.ranking);
        for (int p = 0; p < n; ++p) EXPECT_EQ(board.GetPlayerScore(p), c.points[p]);
        int best = 0;
        for (int v : c.points) best = std::max(best, v);
        EXPECT_EQ(board.GetMaxScore(), best);
        // Recomputing changes nothing.
        board.UpdateRanking();
        EXPECT_EQ(RankedPlayers(board), c.ranking);
        for (int p = 0; p < n; ++p) EXPECT_EQ(board.GetPlayerScore(p), c.points[p]);
    }
}

TEST(ScoreboardTest, ResultSetBackToFalseLowersTheScore) {
    Scoreboard board(2, 3);
    board.SetResult(0, 0, 1, true);
    board.SetResult(1, 2, 1, true);
    board.SetResult(1, 0, 2, true);
    board.UpdateRanking();
    EXPECT_EQ(board.GetPlayerScore(1), 2);
    EXPECT_EQ(RankedPlayers(board), (std::vector<int>{1, 2, 0}));
    // Player 1 drops to one point and ties with player 2, so the order stays the same through the
    // lower index.
    board.SetResult(0, 0, 1, false);
    board.UpdateRanking();
    EXPECT_EQ(board.GetPlayerScore(1), 1);
    EXPECT_EQ(RankedPlayers(board), (std::vector<int>{1, 2, 0}));
    board.SetResult(1, 2, 1, false);
    board.UpdateRanking();
    EXPECT_EQ(RankedPlayers(board), (std::vector<int>{2, 0, 1}));
}

TEST(ScoreboardTest, OutsideTheBoardIsIgnored) {
    Scoreboard board(2, 3);
    // Valid rounds are 0 to 1 and valid players 0 to 2; each of these calls breaks just one index.
    board.SetResult(2, 0, 1, true);
    board.SetResult(0, 3, 1, true);
    board.SetResult(0, 0, -1, true);
    board.SetResult(-1, 0, 1, true);
    board.UpdateRanking();
    EXPECT_EQ(board.GetMaxScore(), 0);
    EXPECT_FALSE(board.GetResult(2, 0, 1));
    // The value 42 shows that a failed lookup leaves player untouched.
    int player = 42, points = 42;
    EXPECT_FALSE(board.GetPlayerAtRanking(3, player, points));
    EXPECT_EQ(player, 42);
    EXPECT_EQ(board.GetPlayerScore(7), 0);
}

TEST(ScoreboardTest, DamagedSizesCostNothing) {
    // A stored round count of two billion must not allocate a board for it.
    Scoreboard huge(INT_MAX, 20);
    // The last valid round of the huge board must still take a result and count it.
    huge.SetResult(INT_MAX - 1, 3, 19, true);
    huge.UpdateRanking();
    EXPECT_EQ(huge.GetPlayerScore(19), 1);
    Scoreboard negative(-3, -2);
    EXPECT_EQ(negative.GetNumPlayers(), 0);
    EXPECT_EQ(negative.GetNumRounds(), 0);
    negative.UpdateRanking();
    EXPECT_EQ(negative.GetMaxScore(), 0);
}

}  // namespace
}  // namespace zelvi
