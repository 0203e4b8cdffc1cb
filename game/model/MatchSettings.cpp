/*
 * Works out how many cards a match needs and keeps its rounds and players in the preference store.
 * Saving and loading build their keys through the same helpers, so both agree on names such as
 * "players/0/name". Saving wipes the old entries before writing; loading takes the rounds, then
 * adds the players whose name and colour are both present.
 */
#include "game/model/MatchSettings.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/PreferenceStore.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {
namespace {

std::string PlayerKey(int index, std::string_view field) {
    std::string key(MatchSettings::PLAYERS);
    key += MatchSettings::SEPARATOR;
    key += std::to_string(index);
    key += MatchSettings::SEPARATOR;
    key += field;
    return key;
}

}  // namespace

int MatchSettings::GetNeededCards() const {
    if (rounds <= 0 || players.empty()) return 0;
    // Widened before multiplying: 200,000,000 rounds for 20 players make 4,000,000,000, which a
    // 32-bit int cannot hold.
    long long needed = static_cast<long long>(rounds) * static_cast<long long>(players.size());
    return needed > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(needed);
}

std::string MatchSettings::GetRoundsCountKey() {
    return std::string(ROUNDS) + std::string(SEPARATOR) + std::string(COUNT);
}

std::string MatchSettings::GetPlayerCountKey() {
    return std::string(PLAYERS) + std::string(SEPARATOR) + std::string(COUNT);
}

std::string MatchSettings::GetPlayerNameKey(int index) {
    return PlayerKey(index, NAME);
}

std::string MatchSettings::GetPlayerColorKey(int index) {
    return PlayerKey(index, COLOUR);
}

void MatchSettings::ClearPersistentInfo() {
    auto& store = engine::PreferenceStore::Instance();
    store.DeleteKey(GetRoundsCountKey());
    store.DeleteKey(GetPlayerCountKey());
    // Goes through every index a match can use, because the stored count is already deleted here.
    for (int i = 0; i < MAX_STORED_PLAYERS; ++i) {
        store.DeleteKey(GetPlayerNameKey(i));
        store.DeleteKey(GetPlayerColorKey(i));
    }
}

void MatchSettings::Save() const {
    // Without this, going from five players to three would leave the keys of players 3 and 4
    // behind.
    ClearPersistentInfo();
    auto& store = engine::PreferenceStore::Instance();
    store.SetInt(GetRoundsCountKey(), rounds);
    store.SetInt(GetPlayerCountKey(), GetNumPlayers());
    for (int i = 0; i < GetNumPlayers(); ++i) {
        store.SetString(GetPlayerNameKey(i), players[i].GetName());
        store.SetString(GetPlayerColorKey(i), QuorvelColorTools::ColorToString(players[i].GetColor()));
    }
}

void MatchSettings::Load() {
    auto& store = engine::PreferenceStore::Instance();
    if (store.HasKey(GetRoundsCountKey())) rounds = store.GetInt(GetRoundsCountKey(), rounds);
    if (!store.HasKey(GetPlayerCountKey())) return;
    // No match has more players than can be stored, so a larger count
    // (a damaged store) reads no further than the stored range.
    const int count = std::min(store.GetInt(GetPlayerCountKey(), 0), MAX_STORED_PLAYERS);
    for (int i = 0; i < count; ++i) {
        const std::string nameKey = GetPlayerNameKey(i);
        const std::string colorKey = GetPlayerColorKey(i);
        // An incomplete player is skipped and later ones move up: if stored player 1 lacks a
        // colour, stored player 2 takes index 1 in a list that began empty.
        if (!store.HasKey(nameKey) || !store.HasKey(colorKey)) continue;
        players.emplace_back(store.GetString(nameKey, ""),
                             QuorvelColorTools::StringToColor(store.GetString(colorKey, "")));
    }
}

}  // namespace zelvi
