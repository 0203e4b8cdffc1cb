/*
 * Checks the sentences the game builds around player names, in several languages, and the lookup
 * of its texts in a language given by the caller. Each test switches the global interface
 * language, asks for a composed text and compares it either with a literal or with the pieces it
 * was made from. Two helpers fold case and trim punctuation, so that a title can be searched for
 * inside the description shown below it. The fixture goes back to English around each test, since
 * the chosen language outlives the test that set it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Utf8.h"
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
    // The last four cases, including Unknown, expect the English names: a language without names
    // of its own falls back to them.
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
    // The name comes last because the piece after it is empty in Spanish: "Turno de " + "Ana" +
    // "".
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

// Lower case for the Latin and Cyrillic letters of the hand-over texts.
std::string FoldCase(std::string_view text) {
    std::string folded;
    for (const engine::DecodedChar& c : engine::DecodeUtf8(text)) {
        uint32_t cp = c.codepoint;
        if (cp >= 'A' && cp <= 'Z') cp += 'a' - 'A';
        // Capitals from U+0410 to U+042F lie 0x20 below their small forms. The result starts at
        // U+0430, outside the range tested next, so no letter is shifted twice.
        if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;
        // Letters such as the Ukrainian U+0404 lie 0x50 below their small forms, here U+0454.
        if (cp >= 0x400 && cp <= 0x40F) cp += 0x50;
        // This Ukrainian letter sits next to its small form instead of following either offset.
        // Accented Latin capitals pass through unchanged.
        if (cp == 0x490) cp = 0x491;
        engine::AppendUtf8(folded, cp);
    }
    return folded;
}

// The words of a title piece without the spaces and punctuation around them.
std::string TrimPiece(const std::string& piece) {
    const auto isEdge = [](uint32_t cp) {
        // The last two values are the no-break space and the narrow no-break space, which can
        // stand before French punctuation.
        return cp == ' ' || cp == ',' || cp == '.' || cp == '!' || cp == ':' || cp == 0xA0 || cp == 0x202F;
    };
    const std::vector<engine::DecodedChar> chars = engine::DecodeUtf8(piece);
    size_t first = 0, last = chars.size();
    while (first < last && isEdge(chars[first].codepoint)) ++first;
    while (last > first && isEdge(chars[last - 1].codepoint)) --last;
    if (first == last) return "";
    // Indexes count characters while substr counts bytes, so the decoded offsets convert between
    // them. For " à toi !" the kept characters are 1 to 5; the bytes run from 1 up to 7 and give
    // "à toi".
    const size_t end = last < chars.size() ? chars[last].offset : piece.size();
    return piece.substr(chars[first].offset, end - chars[first].offset);
}

// In these languages the hand-over title is a whole call to the player ("Ece,
// sıra sende!"): the description under it must go on with what to do, not
// say the same words again.
TEST_F(AppTextProviderTest, TheHandOverDescriptionDoesNotRepeatTheWordsOfItsTitle) {
    for (L language : {L::Turkish, L::Ukrainian, L::Polish, L::Russian, L::French}) {
        SCOPED_TRACE(static_cast<int>(language));
        TextProvider::SetLanguageWithoutApp(language);
        const std::string guessing = AppTextProvider::GetOtherTurnText("Ece", "Can");
        const std::string answering = TextProvider::GetText("YourTurn");
        EXPECT_NE(guessing.find("Ece"), std::string::npos) << guessing;
        EXPECT_NE(guessing.find("Can"), std::string::npos) << guessing;
        EXPECT_GT(answering.size(), 10u);
        for (const char* key : {"TurnOfPre", "TurnOfPost"}) {
            const std::string words = FoldCase(TrimPiece(TextProvider::GetText(key)));
            // An empty string is found at position 0 of any text, so a language without this piece
            // would fail for no reason.
            if (words.empty()) continue;
            EXPECT_EQ(FoldCase(guessing).find(words), std::string::npos) << key << ": " << guessing;
            EXPECT_EQ(FoldCase(answering).find(words), std::string::npos) << key << ": " << answering;
        }
    }
}

TEST_F(AppTextProviderTest, NamesAreInsertedAsGiven) {
    // The name holds a brace placeholder and a backslash followed by n; both come out untouched,
    // so names are not expanded like catalogue texts.
    EXPECT_EQ(AppTextProvider::GetTurnText(" {AppName} \\n "), " {AppName} \\n 's turn");
    EXPECT_EQ(AppTextProvider::GetTurnText(""), "'s turn");
    EXPECT_EQ(AppTextProvider::GetTheyChooseText("<color=red>X</color>"),
              "What would <color=red>X</color> choose?");
}

TEST_F(AppTextProviderTest, GameLayerInAGivenLanguage) {
    // This lookup gives the empty text where the game layer has nothing of its own, as for
    // "Share", instead of falling back. GetTextForLanguage below does fall back: German gets the
    // English "PLAY".
    EXPECT_EQ(AppTextProvider::GetAppSpecificTextForLanguage("TurnOfPre", L::Spanish), "Turno de ");
    EXPECT_EQ(AppTextProvider::GetAppSpecificTextForLanguage("TurnOfPre", L::English), "");
    EXPECT_EQ(AppTextProvider::GetAppSpecificTextForLanguage("Share", L::Spanish), "");
    EXPECT_EQ(TextProvider::GetTextForLanguage("StartPlay", L::German), "PLAY");
}

}  // namespace
}  // namespace zelvi
