/*
 * Saves players and rounds to the PreferenceStore and loads them again, including from damaged
 * data, and then checks the colour strings, the palette and a new Match. Save writes a count and,
 * for each player, a name key and a colour key; Load reads them back into a settings object whose
 * own values stay when nothing is stored. The store is one object for the whole process, so the
 * MatchSettingsTest fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "game/model/Colors.h"
#include "game/model/Match.h"
#include "game/model/MatchSettings.h"
#include "game/tools/QuorvelToolsColor.h"
#include "tests/game/model/TestGameState.h"
#include "tests/support/CaseRow.h"

namespace zelvi {
namespace {

using testing::TestGameState;

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

class MatchSettingsTest : public ::testing::Test {
protected:
    // Emptied before the test against leftovers from others, and again afterwards so that this
    // test leaves none.
    void SetUp() override { Store().ResetForTesting(); }
    void TearDown() override { Store().ResetForTesting(); }
};

// The keys are the stored format: with a changed spelling, settings saved earlier would no longer
// be found. Player numbers start at 0 and are not padded.
TEST_F(MatchSettingsTest, KeyBuilders) {
    EXPECT_EQ(MatchSettings::GetRoundsCountKey(), "rounds/count");
    EXPECT_EQ(MatchSettings::GetPlayerCountKey(), "players/count");
    EXPECT_EQ(MatchSettings::GetPlayerNameKey(0), "players/0/name");
    EXPECT_EQ(MatchSettings::GetPlayerColorKey(13), "players/13/color");
}

TEST_F(MatchSettingsTest, NamesAndPaletteColorsSurviveSaveAndLoad) {
    const std::vector<engine::Color>& palette = Colors::GetPlayerColors();
    // Names exactly as typed: spaces kept, empty and repeated names kept,
    // route separators and placeholders are plain text.
    const std::vector<std::string> names = {"Ann",        "  padded  ", "",
                                            "Ann",        "a/b/../c",   "@@ {{CURRENT_PLAYER}}",
                                            "Zoë 🎉 Ünal", "名前",       "comma, and \"quotes\"",
                                            "tab\there"};
    std::vector<Player> players;
    // Steps of 5 through the 22 colours give ten different ones: 0, 5, 10, 15, 20, 3, 8, 13, 18
    // and 1. A mixed-up index would therefore show.
    for (std::size_t i = 0; i < names.size(); ++i)
        players.emplace_back(names[i], palette[(i * 5) % palette.size()]);
    MatchSettings saved(players, 7);
    saved.Save();

    EXPECT_EQ(Store().GetInt("rounds/count"), 7);
    EXPECT_EQ(Store().GetInt("players/count"), static_cast<int>(names.size()));
    EXPECT_EQ(Store().GetString("players/0/color"), "CB0073");
    EXPECT_EQ(Store().GetString("players/1/color"), "00B050");

    // Starts without players and with another number of rounds, so the values checked below can
    // only come from the store.
    MatchSettings loaded({}, 3);
    loaded.Load();
    EXPECT_EQ(loaded.GetRounds(), 7);
    ASSERT_EQ(loaded.GetNumPlayers(), static_cast<int>(names.size()));
    for (int i = 0; i < loaded.GetNumPlayers(); ++i) {
        EXPECT_EQ(loaded.GetPlayerName(i), names[i]);
        const engine::Color& a = loaded.GetPlayerColour(i);
        const engine::Color& b = players[i].GetColor();
        // Exactly the same colour, not merely a close one.
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << i;
    }
}

TEST_F(MatchSettingsTest, SavingFewerPlayersLeavesNoKeysOfTheOldOnes) {
    std::vector<Player> five;
    for (int i = 0; i < 5; ++i) five.emplace_back("P" + std::to_string(i), Colors::GetPlayerColors()[i]);
    MatchSettings(five, 3).Save();
    five.resize(3);
    // The second save must remove players 3 and 4 itself; writing only the three new ones would
    // leave the old names behind.
    MatchSettings(five, 2).Save();
    for (int i = 3; i < 5; ++i) {
        EXPECT_FALSE(Store().HasKey(MatchSettings::GetPlayerNameKey(i)));
        EXPECT_FALSE(Store().HasKey(MatchSettings::GetPlayerColorKey(i)));
    }
    EXPECT_EQ(Store().GetInt("players/count"), 3);
    EXPECT_EQ(Store().GetString("players/2/name"), "P2");
}

TEST_F(MatchSettingsTest, PlayerWithAMissingKeyIsSkipped) {
    Store().SetInt("players/count", 3);
    for (int i = 0; i < 3; ++i) {
        Store().SetString(MatchSettings::GetPlayerNameKey(i), "P" + std::to_string(i));
        Store().SetString(MatchSettings::GetPlayerColorKey(i), "FD3700");
    }
    // Only the colour is missing. Half a player is not loaded, and the later ones move up, so P2
    // gets index 1.
    Store().DeleteKey("players/1/color");
    MatchSettings settings({}, 3);
    settings.Load();
    ASSERT_EQ(settings.GetNumPlayers(), 2);
    EXPECT_EQ(settings.GetPlayerName(0), "P0");
    EXPECT_EQ(settings.GetPlayerName(1), "P2");
    EXPECT_EQ(settings.GetRounds(), 3) << "no stored rounds keeps the default";
}

TEST_F(MatchSettingsTest, NothingStoredKeepsTheDefaults) {
    MatchSettings settings({}, 3);
    settings.Load();
    EXPECT_EQ(settings.GetNumPlayers(), 0);
    EXPECT_EQ(settings.GetRounds(), 3);
    EXPECT_FALSE(Store().HasPendingChanges()) << "loading writes nothing";
}

TEST_F(MatchSettingsTest, DamagedCountsLoadBounded) {
    struct Case {
        int count;
        int storedPlayers;
        int expected;
    };
    // A count above the stored players yields only those that exist, and 20 is the upper limit
    // even with 25 stored. Negative counts mean none, and a smaller count wins over what is
    // stored. Load must not go through the keys as often as the count says, since two billion
    // lookups would take far too long.
    const std::vector<Case> cases = {
        {2'000'000'000, 4, 4}, {INT_MAX, 25, 20}, {-1, 4, 0}, {INT_MIN, 4, 0}, {0, 4, 0}, {2, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The fixture empties the store only between tests, so without this the 25 players of one
        // case would still be there in the next.
        Store().ResetForTesting();
        Store().SetInt("players/count", c.count);
        for (int i = 0; i < c.storedPlayers; ++i) {
            Store().SetString(MatchSettings::GetPlayerNameKey(i), "P" + std::to_string(i));
            Store().SetString(MatchSettings::GetPlayerColorKey(i), "514240");
        }
        MatchSettings settings({}, 3);
        settings.Load();
        EXPECT_EQ(settings.GetNumPlayers(), c.expected);
        EXPECT_EQ(Store().GetInt("players/count"), c.count) << "the stored value is left alone";
    }
}

TEST_F(MatchSettingsTest, NeededCards) {
    struct Case {
        int players;
        int rounds;
        int expected;
    };
    // Normally players times rounds. Negative rounds give 0, and 20 times INT_MAX does not fit an
    // int, so the result stops at INT_MAX instead of wrapping round.
    const std::vector<Case> cases = {
        {4, 3, 12}, {2, 1, 2}, {20, 10, 200}, {0, 3, 0}, {3, 0, 0}, {3, -2, 0}, {20, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        MatchSettings settings(std::vector<Player>(c.players), c.rounds);
        EXPECT_EQ(settings.GetNeededCards(), c.expected) << c.players << " x " << c.rounds;
    }
}

TEST(ColorStringTest, EveryByteSurvivesTheRoundTrip) {
    for (int v = 0; v < 256; ++v) {
        // Six digits and the terminating zero.
        char hex[7];
        // Each of the three expressions runs through all 256 values, so each channel meets each
        // byte, and mostly a different one from its neighbours. The first string is 00FF5A.
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", v, 255 - v, v ^ 0x5A);
        // ColorToString cuts off fractions, so a byte divided by 255 must not come back even
        // slightly below itself, or it would lose one.
        EXPECT_EQ(QuorvelColorTools::ColorToString(QuorvelColorTools::StringToColor(hex)), hex);
    }
}

TEST(ColorStringTest, Conversions) {
    const engine::Color c = QuorvelColorTools::StringToColor("BF263C");
    EXPECT_FLOAT_EQ(c.r, 191 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 38 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 60 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_EQ(QuorvelColorTools::ColorToString(c), "BF263C");
    // Small letters are read but capitals are written. An alpha pair at the end is accepted and
    // does not appear in the output.
    EXPECT_EQ(QuorvelColorTools::ColorToString(QuorvelColorTools::StringToColor("5a32c0")), "5A32C0");
    EXPECT_EQ(QuorvelColorTools::ColorToString(QuorvelColorTools::StringToColor("ff55d1AA")), "FF55D1");
    EXPECT_EQ(QuorvelColorTools::ColorToString(engine::Color{1, 1, 1, 0.5f}), "FFFFFF");
    // 0.999 * 255 is 254.7, which becomes 254, or FE.
    EXPECT_EQ(QuorvelColorTools::ColorToString(engine::Color{0.999f, 0, 0, 1}), "FE0000")
        << "truncated, not rounded";
    // Too short or not hexadecimal: transparent black rather than a failure.
    for (const char* bad : {"ABC", "", "GGGGGG", "12 456", "#12345"}) {
        // Three of these have the right length, so checking the length is not enough; each
        // character must be a hexadecimal digit.
        const engine::Color none = QuorvelColorTools::StringToColor(bad);
        EXPECT_TRUE(none.r == 0 && none.g == 0 && none.b == 0 && none.a == 0) << bad;
    }
}

TEST(PaletteTest, TwentyTwoColorsBuiltOnce) {
    const std::vector<engine::Color>& palette = Colors::GetPlayerColors();
    ASSERT_EQ(palette.size(), 22u);
    // The same address both times shows that the list is not built anew for each call, so
    // references to it stay usable.
    EXPECT_EQ(&palette, &Colors::GetPlayerColors());
    EXPECT_EQ(QuorvelColorTools::ColorToString(palette[0]), "CB0073");
    EXPECT_EQ(QuorvelColorTools::ColorToString(palette[12]), "5A32C0");
    EXPECT_EQ(QuorvelColorTools::ColorToString(palette[21]), "514240");
    for (std::size_t i = 0; i < palette.size(); ++i) {
        EXPECT_EQ(palette[i].a, 1.0f);
        // Starting at i + 1 compares each pair once and never a colour with itself. Two equal
        // entries would make players impossible to tell apart by colour.
        for (std::size_t j = i + 1; j < palette.size(); ++j)
            EXPECT_FALSE(palette[i] == palette[j]) << i << " " << j;
    }
}

TEST(MatchTest, UsesTheCurrentSettingsObjectAndAFreshBoard) {
    TestGameState state;
    // Filled in before the Match is built, because Match takes no arguments and finds players and
    // rounds through the current state.
    state.settings = MatchSettings({Player("A", {}), Player("B", {}), Player("C", {})}, 4);
    Match match;
    // Compares addresses: the match refers to the state's own settings object and not to a copy.
    EXPECT_EQ(&match.GetSettings(), &state.settings);
    EXPECT_EQ(match.GetBoard().GetNumPlayers(), 3);
    EXPECT_EQ(match.GetBoard().GetNumRounds(), 4);
    EXPECT_EQ(match.GetBoard().GetMaxScore(), 0);
}

}  // namespace
}  // namespace zelvi
