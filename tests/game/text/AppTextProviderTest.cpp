#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;
using Names = std::vector<std::string>;

class AppTextProviderTest : public ::testing::Test {
protected:
    void SetUp() override { TextProvider::SetLanguageWithoutApp(L::English); }
    void TearDown() override { TextProvider::SetLanguageWithoutApp(L::English); }
};

TEST_F(AppTextProviderTest, SamplePlayerNamesFollowTheLanguage) {
    struct Case {
        L language;
        Names names;
    };
    const Case cases[] = {
        {L::French, {"Alice", "Bastien", "Claire", "Damien"}},
        {L::Italian, {"Angela", "Bruno", "Cesare", "Diana"}},
        {L::Polish, {"Alicja", "Kacper", "Hanna", "Szymon"}},
        {L::Portuguese, {"Andreia", "Branca", "Carlinhos", "Danilo"}},
        {L::Russian, {"Анна", "Валентин", "Мария", "Александр"}},
        {L::Spanish, {"Alicia", "Bernardo", "Carlos", "Diana"}},
        {L::Turkish, {"Ahmet", "Berat", "Azra", "Defne"}},
        {L::Ukrainian, {"Антон", "Хелен", "Ларри", "Марта"}},
        {L::English, {"Alice", "Bob", "Carl", "Diana"}},
        {L::German, {"Alice", "Bob", "Carl", "Diana"}},
        {L::Japanese, {"Alice", "Bob", "Carl", "Diana"}},
        {L::Unknown, {"Alice", "Bob", "Carl", "Diana"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        TextProvider::SetLanguageWithoutApp(c.language);
        EXPECT_EQ(AppTextProvider::GetSamplePlayerNames(), c.names);
    }
}

TEST_F(AppTextProviderTest, TurnTextsInEnglish) {
    EXPECT_EQ(TextProvider::GetText("TurnOfPre"), "");
    EXPECT_EQ(AppTextProvider::GetTurnText("Ann"), "Ann's turn");
    EXPECT_EQ(AppTextProvider::GetOtherTurnText("Ann", "Bob"),
              "It is Ann's turn and he/she has to answer as Bob would answer");
    EXPECT_EQ(AppTextProvider::GetTheyChooseText("Bob"), "What would Bob choose?");
}

TEST_F(AppTextProviderTest, TurnTextsInSpanishPutTheNameAtTheEnd) {
    TextProvider::SetLanguageWithoutApp(L::Spanish);
    EXPECT_EQ(AppTextProvider::GetTurnText("Ana"), "Turno de Ana");
    EXPECT_EQ(TextProvider::GetText("OtherTurnPost"), "");
    std::string other = AppTextProvider::GetOtherTurnText("Ana", "Beto");
    EXPECT_TRUE(other.ends_with("Beto")) << other;
    EXPECT_TRUE(other.starts_with(TextProvider::GetText("OtherTurnPre") + "Ana")) << other;
}

TEST_F(AppTextProviderTest, TurkishPutsTheNameFirst) {
    TextProvider::SetLanguageWithoutApp(L::Turkish);
    for (const char* key : {"OtherTurnPre", "TheyChoosePre", "QuestionResultPre"}) {
        EXPECT_EQ(TextProvider::GetText(key), "") << key;
    }
    EXPECT_TRUE(AppTextProvider::GetTheyChooseText("Ece").starts_with("Ece"));
    EXPECT_TRUE(AppTextProvider::GetOtherTurnText("Ece", "Can").starts_with("Ece"));
}

TEST_F(AppTextProviderTest, NamesAreInsertedAsGiven) {
    EXPECT_EQ(AppTextProvider::GetTurnText(" {AppName} \\n "), " {AppName} \\n 's turn");
    EXPECT_EQ(AppTextProvider::GetTurnText(""), "'s turn");
    EXPECT_EQ(AppTextProvider::GetTheyChooseText("<color=red>X</color>"),
              "What would <color=red>X</color> choose?");
}

TEST_F(AppTextProviderTest, GameLayerInAGivenLanguage) {
    EXPECT_EQ(AppTextProvider::GetAppSpecificTextForLanguage("TurnOfPre", L::Spanish), "Turno de ");
    EXPECT_EQ(AppTextProvider::GetAppSpecificTextForLanguage("TurnOfPre", L::English), "");
    EXPECT_EQ(AppTextProvider::GetAppSpecificTextForLanguage("Share", L::Spanish), "");
    EXPECT_EQ(TextProvider::GetTextForLanguage("StartPlay", L::German), "PLAY");
}

}  // namespace
}  // namespace zelvi
