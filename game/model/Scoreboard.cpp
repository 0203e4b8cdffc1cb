/*
 * Keeps right guesses as a sparse set of flattened positions and derives the ranking from that set
 * on request. SetResult edits the set alone; scores and order stay as they were until
 * UpdateRanking runs, so it has to be called before the ranking, the highest score or a player's
 * score is read. Both size setters go through Resize, which discards all results even when the
 * size stays the same.
 */
#include "game/model/Scoreboard.h"

#include <algorithm>

namespace zelvi {

Scoreboard::Scoreboard(int rounds, int players) {
    Resize(rounds, players);
}

void Scoreboard::Resize(int newRounds, int newPlayers) {
    numRounds = std::max(newRounds, 0);
    numPlayers = std::max(newPlayers, 0);
    data.clear();
    ranking.clear();
    ranking.reserve(numPlayers);
    for (int i = 0; i < numPlayers; ++i) ranking.emplace_back(i, 0);
}

void Scoreboard::SetNumPlayers(int value) {
    Resize(numRounds, value);
}

void Scoreboard::SetNumRounds(int value) {
    Resize(value, numPlayers);
}

bool Scoreboard::InRange(int round, int trip, int playerIndex) const {
    return round >= 0 && round < numRounds && trip >= 0 && trip < numPlayers && playerIndex >= 0 &&
           playerIndex < numPlayers;
}

std::size_t Scoreboard::Index(int round, int trip, int playerIndex) const {
    // With 4 players, round 2, trip 1 and player 3 give (2 * 4 + 1) * 4 + 3 = 39. The player is
    // the last digit in base numPlayers, so 39 % 4 gives 3 back. The cast comes first so that the
    // products are not computed in int.
    return (static_cast<std::size_t>(round) * numPlayers + trip) * numPlayers + playerIndex;
}

void Scoreboard::SetResult(int round, int trip, int playerIndex, bool correct) {
    if (!InRange(round, trip, playerIndex)) return;
    if (correct) {
        data.insert(Index(round, trip, playerIndex));
    } else {
        data.erase(Index(round, trip, playerIndex));
    }
}

bool Scoreboard::GetResult(int round, int trip, int playerIndex) const {
    return InRange(round, trip, playerIndex) && data.contains(Index(round, trip, playerIndex));
}

void Scoreboard::UpdateRanking() {
    // An earlier sort may have moved the entries. They are renumbered first because the counting
    // below needs ranking[player] to be that player's own entry, and the stable sort keeps ties in
    // this order.
    for (int k = 0; k < static_cast<int>(ranking.size()); ++k) {
        ranking[k].SetPlayerIndex(k);
        ranking[k].SetScore(0);
    }
    for (std::size_t index : data) {
        const std::size_t player = index % static_cast<std::size_t>(numPlayers);
        ranking[player].SetScore(ranking[player].GetScore() + 1);
    }
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const PlayerScore& a, const PlayerScore& b) { return a.GetScore() > b.GetScore(); });
}

int Scoreboard::GetPlayerScore(int playerIndex) const {
    for (const PlayerScore& entry : ranking) {
        if (entry.GetPlayerIndex() == playerIndex) return entry.GetScore();
    }
    return 0;
}

int Scoreboard::GetMaxScore() const {
    int best = 0;
    for (const PlayerScore& entry : ranking) best = std::max(best, entry.GetScore());
    return best;
}

bool Scoreboard::GetPlayerAtRanking(int position, int& playerIndex, int& numPoints) const {
    if (position < 0 || position >= static_cast<int>(ranking.size())) return false;
    playerIndex = ranking[position].GetPlayerIndex();
    numPoints = ranking[position].GetScore();
    return true;
}

}  // namespace zelvi
