#include "game/model/MatchSettings.h"

#include <cmath>
#include <limits>

#include "engine/prefs/PreferenceStore.h"

namespace zelvi {
namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// (channel x 255) truncated toward zero, wrapped into a byte.
unsigned ChannelToByte(float channel) {
    if (!std::isfinite(channel)) return 0;
    float scaled = channel * 255.0f;
    if (scaled > 1e9f || scaled < -1e9f) return 0;
    long long value = static_cast<long long>(scaled);
    return static_cast<unsigned>(value & 0xFF);
}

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
    long long needed = static_cast<long long>(rounds) * static_cast<long long>(players.size());
    return needed > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(needed);
}

std::string MatchSettings::GetRoundsCountKey() {
    return std::string(ROUNDS) + std::string(SEPARATOR) + std::string(COUNT);
}

std::string MatchSettings::GetPlayerCountKey() {
    return std::string(PLAYERS) + std::string(SEPARATOR) + std::string(COUNT);
}

std::string MatchSettings::GetPlayerNameKey(int index) { return PlayerKey(index, NAME); }

std::string MatchSettings::GetPlayerColorKey(int index) { return PlayerKey(index, COLOUR); }

std::string MatchSettings::ColorToString(const engine::Color& colour) {
    std::string text;
    text.reserve(6);
    for (float channel : {colour.r, colour.g, colour.b}) {
        unsigned byte = ChannelToByte(channel);
        text += HEX_DIGITS[byte >> 4];
        text += HEX_DIGITS[byte & 0xF];
    }
    return text;
}

engine::Color MatchSettings::StringToColor(std::string_view hex) {
    if (hex.size() < 6) return engine::Color::Clear();
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        int high = HexValue(hex[2 * i]);
        int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return engine::Color::Clear();
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], 1.0f};
}

void MatchSettings::ClearPersistentInfo() {
    auto& store = engine::PreferenceStore::Instance();
    store.DeleteKey(GetRoundsCountKey());
    store.DeleteKey(GetPlayerCountKey());
    for (int i = 0; i < MAX_STORED_PLAYERS; ++i) {
        store.DeleteKey(GetPlayerNameKey(i));
        store.DeleteKey(GetPlayerColorKey(i));
    }
}

void MatchSettings::Save() const {
    ClearPersistentInfo();
    auto& store = engine::PreferenceStore::Instance();
    store.SetInt(GetRoundsCountKey(), rounds);
    store.SetInt(GetPlayerCountKey(), GetNumPlayers());
    for (int i = 0; i < GetNumPlayers(); ++i) {
        store.SetString(GetPlayerNameKey(i), players[i].GetName());
        store.SetString(GetPlayerColorKey(i), ColorToString(players[i].GetColour()));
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
        if (!store.HasKey(nameKey) || !store.HasKey(colorKey)) continue;
        players.emplace_back(store.GetString(nameKey, ""), StringToColor(store.GetString(colorKey, "")));
    }
}

}  // namespace zelvi
