#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "game/model/Player.h"

namespace zelvi {

// Who plays the next match, in turn order, and for how many rounds. A
// player's position in the list is the player index used everywhere.
// Stored under "rounds/count", "players/count" and "players/<i>/name|color".
class MatchSettings {
public:
    static constexpr std::string_view PLAYERS = "players";
    static constexpr std::string_view ROUNDS = "rounds";
    static constexpr std::string_view NAME = "name";
    static constexpr std::string_view COLOUR = "color";
    static constexpr std::string_view COUNT = "count";
    static constexpr std::string_view SEPARATOR = "/";
    // The most players a match can have, and so the most whose routes are
    // ever written or read.
    static constexpr int MAX_STORED_PLAYERS = 20;

    MatchSettings() = default;
    MatchSettings(std::vector<Player> matchPlayers, int matchRounds)
        : players(std::move(matchPlayers)), rounds(matchRounds) {}

    const std::vector<Player>& GetPlayers() const { return players; }
    std::vector<Player>& GetPlayers() { return players; }
    void SetPlayers(std::vector<Player> value) { players = std::move(value); }
    int GetRounds() const { return rounds; }
    void SetRounds(int value) { rounds = value; }

    int GetNumPlayers() const { return static_cast<int>(players.size()); }
    const std::string& GetPlayerName(int index) const { return players.at(index).GetName(); }
    const engine::Color& GetPlayerColour(int index) const { return players.at(index).GetColor(); }
    // One card per trip: rounds x players, 0 when either is not positive and
    // saturated at the largest int rather than overflowing.
    int GetNeededCards() const;

    // Replaces every stored player and the rounds with these.
    void Save() const;
    // Reads the stored rounds and appends the stored players; absent values
    // leave what this object holds.
    void Load();

    static std::string GetRoundsCountKey();
    static std::string GetPlayerCountKey();
    static std::string GetPlayerNameKey(int index);
    static std::string GetPlayerColorKey(int index);

private:
    static void ClearPersistentInfo();

    std::vector<Player> players;
    int rounds = 0;
};

}  // namespace zelvi
