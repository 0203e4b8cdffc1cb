// Every player colour, on every surface the game screen draws it on, must
// leave its text readable: white or dark text on a player-coloured fill,
// and the player's colour as text on the light card and score lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"
#include "game/match/ReadableColor.h"
#include "game/model/Colors.h"
#include "game/tools/QuorvelToolsColor.h"
#include "tests/game/match/GameSceneFixture.h"
#include "tests/support/DrawnColor.h"

namespace zelvi {
namespace {

constexpr float TEXT_CONTRAST = 4.5f;

// What the renderer draws: the colour rounded to bytes.
using test_colors::AsDrawn;

std::string Name(const engine::Color& c) {
    return QuorvelColorTools::ColorToString(c);
}

// Text of `text` over `surface`, both as drawn; the text must be opaque, a
// see-through text would mix with the surface.
void ExpectReadable(const engine::Text* text, const engine::Color& surface) {
    ASSERT_NE(text, nullptr);
    const engine::Color ink = text->GetColor();
    EXPECT_FLOAT_EQ(ink.a, 1.0f);
    EXPECT_GE(ContrastRatio(AsDrawn(ink), AsDrawn(surface)), TEXT_CONTRAST)
        << "text " << Name(ink) << " on " << Name(surface);
}

TEST(PaletteContrastTest, TheMinimumIsTheOneForBodyText) {
    EXPECT_GE(MIN_READABLE_CONTRAST, TEXT_CONTRAST);
}

// A pressed choice, the trip result's band and every other player-coloured
// fill take their text colour from here.
TEST(PaletteContrastTest, TextOnEveryPaletteFillReadsAndPrefersWhiteOrTheLabelColor) {
    const engine::Color white = engine::Color::White();
    for (const engine::Color& fill : Colors::GetPlayerColors()) {
        SCOPED_TRACE(Name(fill));
        const engine::Color ink = TextColorOn(fill, LABEL_COLOR);
        EXPECT_GE(ContrastRatio(AsDrawn(ink), AsDrawn(fill)), TEXT_CONTRAST);
        if (ContrastRatio(white, fill) >= TEXT_CONTRAST) {
            EXPECT_EQ(ink, white);
        } else if (ContrastRatio(LABEL_COLOR, fill) >= TEXT_CONTRAST) {
            EXPECT_EQ(ink, LABEL_COLOR);
        }
    }
}

// The fills where white used to fail: orange, teal, green and salmon.
TEST(PaletteContrastTest, MidBrightFillsTakeDarkText) {
    for (const char* hex : {"FD3700", "009898", "00B050", "DD615C"}) {
        SCOPED_TRACE(hex);
        const engine::Color fill = QuorvelColorTools::StringToColor(hex);
        ASSERT_LT(ContrastRatio(engine::Color::White(), fill), TEXT_CONTRAST);
        const engine::Color ink = TextColorOn(fill, LABEL_COLOR);
        EXPECT_LT(RelativeLuminance(ink), RelativeLuminance(fill));
        EXPECT_GE(ContrastRatio(ink, fill), TEXT_CONTRAST);
    }
}

// The player's colour as text: darkened just enough on the surface, in its
// own hue; colours that already read are kept.
TEST(PaletteContrastTest, EveryPaletteColorAsTextOnTheLightSurfaces) {
    engine::SceneManager scenes;
    engine::Element* line = scenes.GetActiveScene().GetRoot()->AddChild("ScoreLine");
    auto* score = line->AddComponent<PlayerScoreController>();
    score->textName = line->AddChild("PlayerName")->AddComponent<engine::Text>();
    score->imagePlayer = line->AddChild("PlayerColour")->AddComponent<engine::Image>();
    score->lineColor = QuorvelColorTools::StringToColor("F7F4F5");
    for (const engine::Color& color : Colors::GetPlayerColors()) {
        SCOPED_TRACE(Name(color));
        const engine::Color onWhite = ReadableColor(color, engine::Color::White());
        EXPECT_GE(ContrastRatio(AsDrawn(onWhite), engine::Color::White()), TEXT_CONTRAST);
        score->InitializePlayerScore(Player("Sam", color), 1);
        ExpectReadable(score->textName, score->lineColor);
        EXPECT_EQ(score->imagePlayer->GetColor(), color);
    }
}

class PaletteOnGameScreenTest : public testing::GameSceneFixture {};

// The header, the hand-over's badge and the card's instruction line, as the
// game screen itself colours them for each player.
TEST_F(PaletteOnGameScreenTest, EveryPaletteColorReadsWhereTheGameScreenShowsIt) {
    StartMatch({"Ann", "Bob"}, 1);
    ASSERT_NE(manager->headerImage, nullptr);
    ASSERT_NE(manager->nextPlayerOverlayController, nullptr);
    ASSERT_NE(manager->cardController, nullptr);
    for (const engine::Color& color : Colors::GetPlayerColors()) {
        SCOPED_TRACE(Name(color));
        manager->headerImage->SetColor(color);
        manager->nextPlayerOverlayController->ShowPlayer("Ann", color);
        manager->cardController->UpdateCard(color, std::string("Ann"));
        Frame();
        ExpectReadable(manager->headerText, manager->headerImage->GetColor());
        ExpectReadable(manager->nextPlayerOverlayController->playerInitial,
                       manager->nextPlayerOverlayController->playerBadge->GetColor());
        // The card is white.
        ExpectReadable(manager->cardController->info, engine::Color::White());
        // The fills keep the player's exact colour.
        EXPECT_EQ(manager->headerImage->GetColor(), color);
        EXPECT_EQ(manager->nextPlayerOverlayController->playerBadge->GetColor(), color);
    }
}

}  // namespace
}  // namespace zelvi
