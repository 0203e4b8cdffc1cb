#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/match/CardController.h"
#include "game/match/ReadableColor.h"
#include "game/match/SentenceDirection.h"
#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {
namespace {

// A panel with five choice buttons, as a scene sets it up.
class CardControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::Instance().ResetForTesting();
        engine::Element* root = scenes.GetActiveScene().GetRoot();
        header = root->AddChild("Header");
        engine::Element* panel = root->AddChild("Panel");
        card = panel->AddComponent<CardController>();
        card->objectHeader = header;
        card->info = panel->AddChild("Info")->AddComponent<engine::Text>();
        card->title = panel->AddChild("Title")->AddComponent<engine::Text>();
        card->textRound = panel->AddChild("Round")->AddComponent<engine::Text>();
        card->rectTransformChoices = panel->AddChild("Choices");
        card->rectTransformChoices->GetRectTransform().SetAnchors({0, 0.3f}, {1, 1});
        card->rectTransformChoices->GetRectTransform().SetOffsets({48, 0}, {-48, 0});
        for (int i = 0; i < Card::MAX_CHOICES; ++i) {
            engine::Element* b = card->rectTransformChoices->AddChild("Choice" + std::to_string(i));
            card->choiceButtons.push_back(b->AddComponent<engine::Button>());
            card->choiceTexts.push_back(b->AddChild("Label")->AddComponent<engine::Text>());
        }
    }
    void TearDown() override { engine::PreferenceStore::Instance().ResetForTesting(); }

    engine::SceneManager scenes;
    engine::Element* header = nullptr;
    CardController* card = nullptr;
};

const engine::Color LABEL = QuorvelColorTools::StringToColor("323232");
// Both dark enough for white labels and to read as text on the white card.
const engine::Color GREEN{0, 0.45f, 0.15f, 1};
const engine::Color BLUE{0.1f, 0.2f, 0.9f, 1};

TEST_F(CardControllerTest, ACardWithTwoChoicesHasTwoLiveButtonsTintedWithThePlayersColor) {
    scenes.RunFrame();
    card->SetCard(Card(CardId::CreateStock(3), "Pizza or pasta?", {"Pizza", "Pasta"}), GREEN);
    EXPECT_EQ(card->title->GetText(), "Pizza or pasta?");
    ASSERT_NE(card->GetCard(), nullptr);
    EXPECT_EQ(card->GetCard()->GetId().GetValue(), "Stock/3");
    for (int i = 0; i < Card::MAX_CHOICES; ++i) {
        const bool live = i < 2;
        EXPECT_EQ(card->choiceButtons[i]->IsInteractable(), live) << i;
        EXPECT_EQ(card->choiceTexts[i]->GetElement()->IsActiveSelf(), live) << i;
    }
    EXPECT_EQ(card->choiceTexts[1]->GetText(), "Pasta");
    EXPECT_EQ(card->choiceButtons[0]->GetColors().pressedColor, GREEN);
    EXPECT_EQ(card->choiceButtons[0]->GetColors().selectedColor, GREEN);
    // A later card with more choices brings the buttons back.
    card->SetCard(Card(CardId::CreateStock(4), "Q", {"a", "b", "c", "d", "e"}), BLUE);
    EXPECT_TRUE(card->choiceButtons[4]->IsInteractable());
    EXPECT_TRUE(card->choiceTexts[4]->GetElement()->IsActiveSelf());
    EXPECT_EQ(card->choiceButtons[4]->GetColors().pressedColor, BLUE);
}

TEST_F(CardControllerTest, TheInstructionLineAsksTheTripPlayerOrNamesThemForAGuesser) {
    scenes.RunFrame();
    card->SetCard(Card(CardId::CreateStock(0), "Q", {"a", "b"}), GREEN);
    card->SelectCardOption(1);
    EXPECT_EQ(card->choiceTexts[1]->GetColor(), engine::Color::White());
    card->UpdateCard(GREEN, std::nullopt);
    EXPECT_EQ(card->info->GetText(), TextProvider::GetText("YouChoose"));
    EXPECT_EQ(card->info->GetColor(), GREEN);
    // Re-tinting brings every label back to the dark label colour.
    EXPECT_EQ(card->choiceTexts[1]->GetColor(), LABEL);
    card->UpdateCard(BLUE, std::string("Sam"));
    EXPECT_EQ(card->info->GetText(), AppTextProvider::GetTheyChooseText("Sam"));
    EXPECT_EQ(card->info->GetColor(), BLUE);
    EXPECT_EQ(card->choiceButtons[0]->GetColors().pressedColor, BLUE);
    card->SelectCardOption(0);
    card->DeselectCardOption(0);
    EXPECT_EQ(card->choiceTexts[0]->GetColor(), LABEL);
}

// The players write the cards and their names: a tag they type is shown
// as typed. The text widget reads "<color=...>" as markup, which would
// colour or hide part of a card.
TEST_F(CardControllerTest, TagsTypedInACardOrANameAreShownAsTyped) {
    scenes.RunFrame();
    const std::string title = "<color=red>Red</color> or <b>blue</b>?";
    const std::vector<std::string> choices = {"<color=#00000000>Hidden</color>", "</color>", "a<color=aqua>"};
    card->SetCard(Card(CardId::CreateStock(0), title, choices), GREEN);
    EXPECT_EQ(card->title->GetDisplayText(), title);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        SCOPED_TRACE(choices[i]);
        EXPECT_EQ(card->choiceTexts[i]->GetDisplayText(), choices[i]);
    }
    const std::string name = "<color=white>Sam</color>";
    card->UpdateCard(BLUE, name);
    EXPECT_EQ(card->info->GetDisplayText(), LeftToRightSentence(AppTextProvider::GetTheyChooseText(name)));
    EXPECT_NE(card->info->GetDisplayText()->find(name), std::string::npos);
}

// A light player's colour (yellow, mint) is darkened for the instruction
// line on the white card, and the label of a pressed choice turns dark on
// the light fill; dark colours keep white labels and their exact colour.
TEST_F(CardControllerTest, LightPlayerColorsStayReadableOnTheCard) {
    struct Case {
        const char* hex;
        bool light;
    };
    for (const Case& c : {Case{"ECD900", true}, Case{"00E9B5", true}, Case{"ACB06A", true},
                          Case{"0F4FA7", false}, Case{"894B9D", false}}) {
        SCOPED_TRACE(c.hex);
        const engine::Color color = QuorvelColorTools::StringToColor(c.hex);
        card->SetCard(Card(CardId::CreateStock(0), "Q", {"a", "b"}), color);
        card->UpdateCard(color, std::string("Sam"));
        const engine::Color info = card->info->GetColor();
        EXPECT_GE(ContrastRatio(info, engine::Color::White()), MIN_READABLE_CONTRAST);
        EXPECT_EQ(info == color, !c.light);
        // The pressed button itself keeps the exact colour.
        EXPECT_EQ(card->choiceButtons[1]->GetColors().pressedColor, color);
        card->SelectCardOption(1);
        EXPECT_EQ(card->choiceTexts[1]->GetColor(), c.light ? LABEL : engine::Color::White());
        card->DeselectCardOption(1);
        EXPECT_EQ(card->choiceTexts[1]->GetColor(), LABEL);
    }
}

TEST_F(CardControllerTest, StartShowsTheHeaderOnTheGameScreenAndPlacesTheChoicesArea) {
    scenes.RunFrame();
    EXPECT_TRUE(header->IsActiveSelf());
    EXPECT_TRUE(card->textRound->GetElement()->IsActiveSelf());
    const engine::RectTransform& rt = card->rectTransformChoices->GetRectTransform();
    // Top 180 below the anchors, bottom 22 above them; x untouched.
    EXPECT_EQ(rt.GetOffsetMin(), (engine::Vec2{48, 180}));
    EXPECT_EQ(rt.GetOffsetMax(), (engine::Vec2{-48, -22}));
}

TEST_F(CardControllerTest, ThePreviewHasNoHeaderNorCounterAndAsksWhatYouChoose) {
    card->showHeaderAndRound = false;
    scenes.RunFrame();
    EXPECT_FALSE(header->IsActiveSelf());
    EXPECT_FALSE(card->textRound->GetElement()->IsActiveSelf());
    EXPECT_EQ(card->info->GetText(), TextProvider::GetText("YouChoose"));
}

}  // namespace
}  // namespace zelvi
