#pragma once

#include <cstddef>
#include <set>
#include <vector>

namespace zelvi {

// One player's points in the ranking.
class PlayerScore {
public:
    PlayerScore(int player, int points) : playerIndex(player), score(points) {}

    int GetPlayerIndex() const { return playerIndex; }
    void SetPlayerIndex(int value) { playerIndex = value; }
    int GetScore() const { return score; }
    void SetScore(int value) { score = value; }

private:
    int playerIndex;
    int score;
};

// Which players guessed the trip player's answer in every trip of a match,
// and the ranking by right guesses (one point each). A trip is named by its
// round and its trip player's index.
class Scoreboard {
public:
    // Every result false; the ranking is players 0, 1, 2, ... with 0 points.
    // Negative sizes count as 0.
    Scoreboard(int numRounds, int numPlayers);

    int GetNumPlayers() const { return numPlayers; }
    void SetNumPlayers(int value);
    int GetNumRounds() const { return numRounds; }
    void SetNumRounds(int value);

    // Ignored outside the sizes of the board.
    void SetResult(int round, int trip, int playerIndex, bool correct);
    bool GetResult(int round, int trip, int playerIndex) const;
    // Recomputes every score from the results and sorts the ranking by
    // points, highest first; ties keep the lower player index first.
    void UpdateRanking();
    // The score of that player's ranking entry; 0 when there is none.
    int GetPlayerScore(int playerIndex) const;
    // The highest score, or 0.
    int GetMaxScore() const;
    // The player and points at a position of the ranking; false (and both
    // left alone) for a position outside it.
    bool GetPlayerAtRanking(int position, int& playerIndex, int& numPoints) const;
    const std::vector<PlayerScore>& GetRanking() const { return ranking; }

private:
    void Resize(int newRounds, int newPlayers);
    std::size_t Index(int round, int trip, int playerIndex) const;
    bool InRange(int round, int trip, int playerIndex) const;

    int numPlayers = 0;
    int numRounds = 0;
    // The flattened positions (round, trip, player) of the right guesses.
    // Only results that are true take room, so the board costs nothing for
    // rounds that are not played, whatever the number of rounds.
    std::set<std::size_t> data;
    std::vector<PlayerScore> ranking;
};

}  // namespace zelvi
