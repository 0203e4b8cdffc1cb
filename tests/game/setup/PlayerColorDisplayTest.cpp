// How the players' colours are shown on the match settings screen: a new
// row never repeats the look of the row above it, and a light colour still
// shows on the white row.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "game/match/MarkOutline.h"
#include "game/match/ReadableColor.h"
#include "game/tools/QuorvelToolsColor.h"
#include "tests/game/setup/MatchConfigTestFixture.h"

namespace zelvi {
namespace {

using testing::MatchConfigFixture;

class PlayerColorDisplayTest : public MatchConfigFixture {};

std::string Hex(const engine::Color& c) {
    return QuorvelColorTools::ColorToString(c);
}

engine::Color FromHex(const char* hex) {
    return QuorvelColorTools::StringToColor(hex);
}

// Twenty players added one by one, under several seeds: each new row takes
// a colour of the rule's candidates at that moment, so no row repeats the
// colour or the look of the row above it while the palette allows.
TEST_F(PlayerColorDisplayTest, EachNewRowTakesALivelyColourUnlikeTheRowAbove) {
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        scenes.UnloadAll();
        ResetInputAndStore();
        appHolder.reset();
        CreateApp();
        App()->SetMessageBoxTemplate(MessageBoxTemplate());
        engine::Random::InitState(static_cast<uint64_t>(seed));
        InterfaceMatchConfig* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(Colors::IsDull(screen->GetColourImage(0)->GetColor()));
        int relaxed = 0;
        while (screen->GetNumPlayers() < InterfaceMatchConfig::GetMaximumNumberOfPlayers()) {
            const std::vector<engine::Color> before = Colors(*screen);
            const auto candidates = InterfaceMatchConfig::GetNewRowColorCandidates(Colors::GetPlayerColors(),
                                                                                   before, before.back());
            Click(AddButton());
            Frame();
            const engine::Color added = screen->GetColourImage(screen->GetNumPlayers() - 1)->GetColor();
            SCOPED_TRACE("row " + std::to_string(before.size()) + " " + Hex(added) + " after " +
                         Hex(before.back()));
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), added), candidates.end());
            EXPECT_EQ(std::find(before.begin(), before.end(), added), before.end());
            const bool unlike = Colors::OklabDistance(added, before.back()) >= Colors::MIN_NEIGHBOUR_DISTANCE;
            relaxed += !unlike || Colors::IsDull(added);
        }
        // Only the last rows, with few colours left, may need the rule relaxed.
        EXPECT_LE(relaxed, 4);
    }
}

TEST(NewRowColorCandidates, RelaxTheRuleOnlyWhenNothingElseIsFree) {
    const std::vector<engine::Color>& palette = Colors::GetPlayerColors();
    const auto except = [&](std::vector<const char*> keep) {
        std::vector<engine::Color> used;
        for (const engine::Color& c : palette) {
            const std::string hex = Hex(c);
            if (std::find_if(keep.begin(), keep.end(), [&](const char* k) { return hex == k; }) == keep.end())
                used.push_back(c);
        }
        return used;
    };
    struct Case {
        const char* name;
        std::vector<engine::Color> used;
        std::optional<engine::Color> previous;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // The first row: any lively colour, the three dull ones left out.
        {"first row", {}, std::nullopt, {}},
        // After a red, its near twins are left out.
        {"after red", except({"EA002D", "DD615C", "0F4FA7", "666666"}), FromHex("FD3700"), {"0F4FA7"}},
        // Only a dull colour is unlike the row above: it is taken.
        {"dull but unlike", except({"EA002D", "666666"}), FromHex("FD3700"), {"666666"}},
        // Only near colours are free: one of them rather than none.
        {"only near", except({"EA002D", "DD615C"}), FromHex("FD3700"), {"EA002D", "DD615C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = InterfaceMatchConfig::GetNewRowColorCandidates(palette, c.used, c.previous);
        std::vector<std::string> hexes;
        for (const engine::Color& color : got) hexes.push_back(Hex(color));
        if (c.expected.empty()) {
            EXPECT_EQ(got.size(), palette.size() - 3);
            for (const engine::Color& color : got) EXPECT_FALSE(Colors::IsDull(color)) << Hex(color);
        } else {
            EXPECT_EQ(hexes, c.expected);
        }
    }
}

// Every palette colour as the swatch of a row: on its own or with its ring it
// stands out from the white row at 3:1, and the swatch keeps the exact
// colour. Dark colours get no ring at all.
TEST_F(PlayerColorDisplayTest, EveryPaletteColourShowsOnTheWhiteRow) {
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    engine::Element* row = screen->GetInputWrappers()[0];
    engine::Element* ringElement = row->FindChild("ColourRing");
    ASSERT_NE(ringElement, nullptr);
    auto* ring = ringElement->GetComponent<engine::Image>();
    ASSERT_NE(ring, nullptr);
    // Drawn under the swatch, and larger.
    EXPECT_LT(ringElement->GetSiblingIndex(), row->FindChild("Colour")->GetSiblingIndex());
    int ringed = 0;
    for (const engine::Color& color : Colors::GetPlayerColors()) {
        SCOPED_TRACE(Hex(color));
        screen->GetColourImage(0)->SetColor(color);
        Frame();
        EXPECT_EQ(screen->GetColourImage(0)->GetColor(), color);
        const float alone = ContrastRatio(color, engine::Color::White());
        if (alone >= MIN_MARK_CONTRAST) {
            EXPECT_EQ(ring->GetColor().a, 0.0f);
        } else {
            ++ringed;
            ASSERT_EQ(ring->GetColor().a, 1.0f);
            EXPECT_GE(ContrastRatio(ring->GetColor(), engine::Color::White()), MIN_MARK_CONTRAST);
        }
    }
    // Yellow, mint, lime, green, orange, pink, olive and light green.
    EXPECT_EQ(ringed, 8);
    EXPECT_GT(ringElement->GetRectTransform().GetWorldRect().w,
              row->FindChild("Colour")->GetRectTransform().GetWorldRect().w);
}

// The same rule on every light surface a player's dot or swatch sits on:
// the match settings' white rows and the score lines.
TEST(MarkRingColor, EveryPaletteColourStandsOutOnEveryLightSurface) {
    const engine::Color surfaces[] = {engine::Color::White(), FromHex("F7F4F5")};
    for (const engine::Color& surface : surfaces) {
        for (const engine::Color& color : Colors::GetPlayerColors()) {
            SCOPED_TRACE(Hex(color) + " on " + Hex(surface));
            const engine::Color ring = MarkRingColor(color, surface);
            const float alone = ContrastRatio(color, surface);
            EXPECT_EQ(ring.a == 0, alone >= MIN_MARK_CONTRAST);
            if (ring.a > 0) {
                EXPECT_GE(ContrastRatio(ring, surface), MIN_MARK_CONTRAST);
                // A darker shade of the same hue: the channels keep their order.
                EXPECT_EQ(color.r >= color.g, ring.r >= ring.g);
                EXPECT_EQ(color.g >= color.b, ring.g >= ring.b);
            }
        }
    }
}

}  // namespace
}  // namespace zelvi
