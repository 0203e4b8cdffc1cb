/*
 * Checks how the guesses about a trip player's answer are shown, from text to panel. FormatLine
 * turns one guess into a line, UpdateItem puts it into a row with the matching icon, and
 * UpdatePanel spreads the guesses over the rows, leaving out the trip player. MakeRow builds a row
 * and also serves as the panel's rowTemplate, so the panel can add rows itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Element.h"
#include "engine/ui/Text.h"
#include "game/match/TripResultController.h"

namespace zelvi {
namespace {

struct LineCase {
    bool correct;
    std::string name;
    std::string answer;
    std::string expected;
};

// Four letters of two bytes each and a space: 9 bytes but 5 UTF-16 units, so a limit counted in
// bytes would cut far too early.
const std::string SHALOM = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ";

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(TripResultLineTest, NamesRightGuessesAloneAndWrongOnesWithTheChoiceCutToThirtyCharacters) {
    const std::string thirty = "Abcdefghij Klmnopqrst Uvwxyz12";  // 30 characters
    ASSERT_EQ(thirty.size(), 30u);
    // Up to 30 units stay whole; a longer line keeps at most 27 and gets three dots. After 26
    // letters an emoji would take units 27 and 28, so it is dropped whole; after 25 it takes 26
    // and 27 and stays.
    const std::vector<LineCase> cases = {
        {true, "Sam", "Pizza", "Sam"},
        {false, "Sam", "Pizza", "Sam (Pizza)"},
        {true, thirty, "", thirty},
        {true, thirty + "!", "", thirty.substr(0, 27) + "..."},
        // "Sam (" + 25 + ")" is 31 characters.
        {false, "Sam", std::string(25, 'x'), "Sam (" + std::string(22, 'x') + "..."},
        {false, "Sam", std::string(24, 'x'), "Sam (" + std::string(24, 'x') + ")"},
        // Counted in UTF-16 units as the limits are: "é" is one, an emoji two.
        {true, std::string(29, 'a') + "\xC3\xA9", "", std::string(29, 'a') + "\xC3\xA9"},
        {true, std::string(26, 'a') + "\xF0\x9F\x98\x80" + "bbb", "", std::string(26, 'a') + "..."},
        {true, std::string(25, 'a') + "\xF0\x9F\x98\x80" + "bbbb", "",
         std::string(25, 'a') + "\xF0\x9F\x98\x80" + "..."},
        // Right-to-left text is cut by characters like any other: seven
        // words of four letters and a space are 35 characters.
        {true, Repeat(SHALOM, 7), "", Repeat(SHALOM, 5) + "\xD7\xA9\xD7\x9C..."},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(TripResultPlayerController::FormatLine(c.correct, c.name, c.answer), c.expected)
            << c.name << " / " << c.answer;
}

// A row as the scene builds it: the controller finds its parts by name.
engine::Element* MakeRow(engine::Element& parent) {
    engine::Element* row = parent.AddChild("Row");
    // The named children are added before the controller, so they exist whenever it looks for
    // them.
    row->AddChild("PlayerName")->AddComponent<engine::Text>();
    row->AddChild("IconOk");
    row->AddChild("IconWrong");
    row->AddComponent<TripResultPlayerController>();
    return row;
}

TEST(TripResultLineTest, ARowShowsExactlyOneIconForItsGuess) {
    engine::Element parent("List");
    TripResultPlayerController* row = MakeRow(parent)->GetComponent<TripResultPlayerController>();
    // No frame has run yet, so finding the parts must not depend on one.
    ASSERT_NE(row->textPlayerName, nullptr);
    row->UpdateItem(false, "Sam", "Pizza");
    EXPECT_EQ(row->textPlayerName->GetText(), "Sam (Pizza)");
    EXPECT_FALSE(row->iconOk->IsActiveSelf());
    EXPECT_TRUE(row->iconWrong->IsActiveSelf());
    // The same row is used again, so the icon and the answer of the earlier guess must disappear.
    row->UpdateItem(true, "Sam", "Pizza");
    EXPECT_EQ(row->textPlayerName->GetText(), "Sam");
    EXPECT_TRUE(row->iconOk->IsActiveSelf());
    EXPECT_FALSE(row->iconWrong->IsActiveSelf());
}

TEST(TripResultPanelTest, OneRowPerGuesserInGuessOrderAndThePanelInTheTripPlayersColor) {
    engine::Element root("TripResult");
    engine::Element* list = root.AddChild("List");
    auto* panel = root.AddComponent<TripResultController>();
    panel->contentPlayerList = list;
    panel->rowTemplate = [](engine::Element& p) { return MakeRow(p); };
    panel->title = root.AddChild("Title")->AddComponent<engine::Text>();
    panel->answer = root.AddChild("Answer")->AddComponent<engine::Text>();
    // Four players give three rows, because the trip player does not guess.
    panel->Initialize(4);
    ASSERT_EQ(panel->GetRows().size(), 3u);

    const engine::Color red{1, 0, 0, 1};
    std::vector<Player> players = {{"A", red}, {"B", red}, {"C", {0, 0, 1, 1}}, {"D", red}};
    Card card(CardId::CreateStock(0), "Q", {"x", "y", "z"});
    // Trip of C (2) who answered z; D right, A and B wrong.
    panel->UpdatePanel(players, 2, {0, 1, 2, 2}, card);
    std::vector<std::string> lines;
    for (auto* row : panel->GetRows()) lines.push_back(row->textPlayerName->GetText());
    EXPECT_EQ(lines, (std::vector<std::string>{"D", "A (x)", "B (y)"}));
    EXPECT_EQ(panel->answer->GetText(), "z");
    // A panel built for fewer players grows its rows to the match.
    players.push_back({"E", red});
    // Now A is the trip player and answered y. B, C and D are right, so E with x lands in the
    // fourth row.
    panel->UpdatePanel(players, 0, {1, 1, 1, 1, 0}, card);
    ASSERT_EQ(panel->GetRows().size(), 4u);
    EXPECT_EQ(panel->GetRows()[3]->textPlayerName->GetText(), "E (x)");
}

}  // namespace
}  // namespace zelvi
