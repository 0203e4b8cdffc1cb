// How the player palette is shown: the order of the colour chooser's grid
// (and of the store capture's players) never puts near-alike or two dull
// colours side by side, while the stored palette stays as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/model/Colors.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {
namespace {

std::string Hex(const engine::Color& c) {
    return QuorvelColorTools::ColorToString(c);
}

engine::Color FromHex(const char* hex) {
    return QuorvelColorTools::StringToColor(hex);
}

// Positions that are side by side: one after the other in the order, and
// beside or above each other in the grid's rows.
std::vector<std::pair<int, int>> Neighbours(int count, int columns) {
    std::vector<std::pair<int, int>> pairs;
    for (int p = 0; p < count; ++p) {
        if (p + 1 < count) pairs.emplace_back(p, p + 1);
        if (p + columns < count) pairs.emplace_back(p, p + columns);
    }
    return pairs;
}

TEST(PaletteDisplayTest, TheDisplayOrderShowsEveryStoredColourOnce) {
    const std::vector<int>& order = Colors::GetDisplayOrder();
    ASSERT_EQ(order.size(), static_cast<size_t>(Colors::NUM_PLAYER_COLORS));
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < Colors::NUM_PLAYER_COLORS; ++i) EXPECT_EQ(sorted[i], i);
    const auto& shown = Colors::GetPlayerColorsInDisplayOrder();
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(shown[i], Colors::GetPlayerColors()[order[i]]) << i;
    // The card preview's colour is still the palette's first.
    EXPECT_EQ(Hex(Colors::GetPlayerColors()[0]), "CB0073");
}

TEST(PaletteDisplayTest, TheDistanceSeparatesNearAlikeColoursFromDistinctOnes) {
    struct Case {
        const char* a;
        const char* b;
        float low, high;
    };
    const Case cases[] = {
        {"000000", "FFFFFF", 0.99f, 1.01f},  // OKLab's lightness runs 0 to 1
        {"CB0073", "CB0073", 0.0f, 1e-6f},
        // The palette's near pairs: two reds, a red and a coral, two olives.
        {"FD3700", "EA002D", 0.0f, Colors::MIN_NEIGHBOUR_DISTANCE},
        {"FD3700", "DD615C", 0.0f, Colors::MIN_NEIGHBOUR_DISTANCE},
        {"A0BC00", "ACB06A", 0.0f, Colors::MIN_NEIGHBOUR_DISTANCE},
        // Clearly different colours.
        {"CB0073", "009898", Colors::MIN_NEIGHBOUR_DISTANCE, 1.0f},
        {"ecd900", "000ad3", Colors::MIN_NEIGHBOUR_DISTANCE, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        const float d = Colors::OklabDistance(FromHex(c.a), FromHex(c.b));
        EXPECT_GE(d, c.low);
        EXPECT_LT(d, c.high);
        EXPECT_FLOAT_EQ(d, Colors::OklabDistance(FromHex(c.b), FromHex(c.a)));
    }
}

TEST(PaletteDisplayTest, TheDullColoursAreTheGreysAndTheOlive) {
    std::set<std::string> dull;
    for (const engine::Color& c : Colors::GetPlayerColors())
        if (Colors::IsDull(c)) dull.insert(Hex(c));
    EXPECT_EQ(dull, (std::set<std::string>{"ACB06A", "666666", "514240"}));
}

TEST(PaletteDisplayTest, NoNearAlikeOrDullColoursSitSideBySide) {
    const auto& shown = Colors::GetPlayerColorsInDisplayOrder();
    for (const auto& [p, q] : Neighbours(static_cast<int>(shown.size()), Colors::DISPLAY_COLUMNS)) {
        SCOPED_TRACE(std::to_string(p) + " " + Hex(shown[p]) + " / " + std::to_string(q) + " " +
                     Hex(shown[q]));
        EXPECT_GE(Colors::OklabDistance(shown[p], shown[q]), Colors::MIN_NEIGHBOUR_DISTANCE);
        EXPECT_FALSE(Colors::IsDull(shown[p]) && Colors::IsDull(shown[q]));
    }
    // The first three rows, what a chooser shows at a glance, are lively.
    for (int p = 0; p < 3 * Colors::DISPLAY_COLUMNS; ++p)
        EXPECT_FALSE(Colors::IsDull(shown[p])) << Hex(shown[p]);
    // The stored order would fail: it has near-alike neighbours.
    const auto& stored = Colors::GetPlayerColors();
    float closest = 1;
    for (const auto& [p, q] : Neighbours(static_cast<int>(stored.size()), Colors::DISPLAY_COLUMNS))
        closest = std::min(closest, Colors::OklabDistance(stored[p], stored[q]));
    EXPECT_LT(closest, Colors::MIN_NEIGHBOUR_DISTANCE);
}

}  // namespace
}  // namespace zelvi
