/*
 * Tests the match setup screen, from its rows of names and colours to what ends up in the
 * preference store. A typical test stores players through the shared fixture, opens the screen,
 * acts on it with clicks and keys, and then compares the rows, the stored values, the
 * application's match settings or the active scene. Players are stored before the screen opens,
 * because the rows are filled from the settings at that point. Frames are run between steps, since
 * layout, scene changes and removed elements settle there. Validation runs from a table, and a
 * group of tests covers the colour chooser laid over the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/tools/QuorvelToolsColor.h"
#include "tests/game/setup/MatchConfigTestFixture.h"

namespace zelvi {
namespace {

using testing::MatchConfigFixture;

// GoogleTest groups tests by class name and does not let TEST_F and TEST_P share one, so the plain
// tests and the table-driven ones each derive a class from the same fixture.
class MatchConfigTest : public MatchConfigFixture {};

// Compares with the colour's own equality, which suits colours copied straight from the palette.
bool InPalette(const engine::Color& color) {
    const auto& palette = Colors::GetPlayerColors();
    return std::find(palette.begin(), palette.end(), color) != palette.end();
}

TEST_F(MatchConfigTest, FirstStartOffersOneEmptyRowWithAPaletteColorAndThreeRounds) {
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetNumPlayers(), 1);
    EXPECT_EQ(screen->GetInputField(0)->GetText(), "");
    EXPECT_TRUE(InPalette(screen->GetColourImage(0)->GetColor()));
    // The only row cannot be deleted; the add button follows it.
    EXPECT_FALSE(screen->GetDeleteButton(0)->GetElement()->IsActiveSelf());
    ASSERT_NE(screen->GetAddButton(), nullptr);
    EXPECT_TRUE(screen->GetAddButton()->IsActiveInHierarchy());
    // Index 1 because the single row takes index 0.
    EXPECT_EQ(screen->GetAddButton()->GetSiblingIndex(), 1);
    EXPECT_EQ(screen->GetNumRounds(), InterfaceMatchConfig::DEFAULT_ROUNDS);
    // The literal pins the default to three; comparing with DEFAULT_ROUNDS alone would pass for
    // another value too.
    EXPECT_EQ(screen->textNumRounds->GetText(), "3");
    const int cards = App()->GetRepository()->GetTotalNumberOfSelectedCards();
    // Makes sure the label below is checked against a true count and not against zero.
    ASSERT_GT(cards, 0);
    EXPECT_EQ(screen->textNumSelectedCards->GetText(),
              Text("MatchConfigNumCardsPre") + std::to_string(cards) + Text("MatchConfigNumCardsPost"));
}

TEST_F(MatchConfigTest, StoredNamesColorsAndRoundsComeBackExactlyAfterLeavingAndComingBack) {
    const std::string longName(500, 'x');
    // A very long name, joined emoji, right-to-left text, only spaces, nothing at all, and two
    // names differing only in case: none may be trimmed, cut, merged or reordered on the way
    // through.
    const std::vector<std::string> names = {
        longName, "Zoë 🎉👩‍👩‍👧", "שלום עולם", "   ", "", "ann", "Ann"};
    StorePlayers(names, 7);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Names(*screen), names);
    std::vector<engine::Color> colors = Colors(*screen);
    // The fixture stores palette colour i for player i. Before a double colon only types and
    // namespaces are looked up, so Colors here means the palette's holder, although the fixture
    // has a helper function of the same name.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(colors[i], Colors::GetPlayerColors()[i]) << i;
    EXPECT_EQ(screen->GetNumRounds(), 7);
    EXPECT_EQ(screen->textNumRounds->GetText(), "7");
    // Every row after the first keeps its delete button.
    for (int i = 0; i < screen->GetNumPlayers(); ++i)
        EXPECT_TRUE(screen->GetDeleteButton(i)->GetElement()->IsActiveSelf()) << i;

    // Leave with the back key, even though these names would not pass.
    Frame(Key::Back);
    ASSERT_EQ(scenes.GetActiveSceneName(), "Start");
    // The fallback of -1 cannot be mistaken for a saved count, so a key that was never written
    // fails the check.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("players/count", -1),
              static_cast<int>(names.size()));
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("players/0/name", ""), longName);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("rounds/count", -1), 7);

    // The settings loaded from the store at the next start show the same.
    MatchSettings reloaded;
    // Reading a new object from the store alone shows that the stored form loses nothing; the
    // settings still held in memory would hide such a loss.
    reloaded.Load();
    App()->SetMatchSettings(std::make_unique<MatchSettings>(reloaded));
    // The earlier screen belonged to the scene that was left, so the pointer has to be fetched
    // again.
    screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Names(*screen), names);
    EXPECT_EQ(Colors(*screen), colors);
    EXPECT_EQ(screen->GetNumRounds(), 7);
}

TEST_F(MatchConfigTest, MoreStoredPlayersThanRowsShowsTheFirstTwenty) {
    std::vector<std::string> names;
    for (int i = 0; i < 23; ++i) names.push_back("P" + std::to_string(i));
    StorePlayers(names, 2);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Of P0 to P22 the rows show P0 to P19, in order; the last three get no row.
    EXPECT_EQ(Names(*screen), std::vector<std::string>(names.begin(), names.begin() + 20));
    // The list is already full, so adding is not offered.
    EXPECT_FALSE(screen->GetAddButton()->IsActiveSelf());
}

TEST_F(MatchConfigTest, RoundsOutsideTheSliderAreBroughtIntoItsRange) {
    struct Case {
        int stored;
        int shown;
    };
    // The range is 1 to 10: 0 and -4 are raised to 1, 50 is lowered to 10, and 10 itself stays as
    // it is.
    for (Case c : {Case{0, 1}, Case{-4, 1}, Case{10, 10}, Case{50, 10}}) {
        StorePlayers({"Ann", "Bob"}, c.stored);
        InterfaceMatchConfig* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetNumRounds(), c.shown) << c.stored;
        EXPECT_EQ(screen->textNumRounds->GetText(), std::to_string(c.shown)) << c.stored;
        // Leaving lets the next Open build the screen from the newly stored settings.
        Frame(Key::Back);
    }
}

TEST_F(MatchConfigTest, AddingStopsAtTwentyRowsEachWithItsOwnColor) {
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Starts at 1 because the screen opens with one row; the last pass brings the count to twenty.
    for (int i = 1; i < 20; ++i) {
        EXPECT_TRUE(screen->GetAddButton()->IsActiveSelf()) << i;
        Click(AddButton());
        ASSERT_EQ(screen->GetNumPlayers(), i + 1);
        // The new row has the focus and the add button stays last.
        EXPECT_TRUE(screen->GetInputField(i)->IsFocused()) << i;
        // The rows take indices 0 to i, so the button follows at i + 1. After the first click the
        // rows are 0 and 1 and the button is at 2.
        EXPECT_EQ(screen->GetAddButton()->GetSiblingIndex(), i + 1);
    }
    EXPECT_FALSE(screen->GetAddButton()->IsActiveSelf());
    // The 21st row is refused, however it is asked for.
    EXPECT_EQ(screen->AddInputWrapper(true), nullptr);
    screen->AddPlayer();
    EXPECT_EQ(screen->GetNumPlayers(), 20);

    std::set<std::string> distinct;
    for (const engine::Color& c : Colors(*screen)) {
        EXPECT_TRUE(InPalette(c));
        // Colours go in as text, which a set can order. Two rows sharing a colour would leave
        // fewer than twenty entries.
        distinct.insert(QuorvelColorTools::ColorToString(c));
    }
    EXPECT_EQ(distinct.size(), 20u);

    // Deleting one row of the full list brings it below the limit, so the add button has to come
    // back.
    Click(screen->GetDeleteButton(19));
    Frame();
    EXPECT_EQ(screen->GetNumPlayers(), 19);
    EXPECT_TRUE(screen->GetAddButton()->IsActiveSelf());
}

// The player list scrolls in a window below its caption; rows beyond either
// edge fade out there, and a row just added is always shown whole, clear of
// the fades.
TEST_F(MatchConfigTest, TheListScrollsBelowItsCaptionAndANewRowComesFullyIntoView) {
    // A phone, a tall phone, a tablet and a small desktop window; the screen
    // opens afresh (one row) at each.
    for (const engine::Vec2 size : {engine::Vec2{1080, 1920}, engine::Vec2{1080, 2340},
                                    engine::Vec2{1536, 2048}, engine::Vec2{900, 700}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // Set before Open, so that the screen is laid out at this size from its first frame.
        frameSize = size;
        InterfaceMatchConfig* screen = Open();
        ASSERT_NE(screen, nullptr);
        engine::Element* caption = scenes.GetActiveScene().Find("PlayersTitle");
        engine::Element* topFade = scenes.GetActiveScene().Find("TopFade");
        engine::Element* bottomFade = scenes.GetActiveScene().Find("BottomFade");
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(topFade, nullptr);
        ASSERT_NE(bottomFade, nullptr);
        const auto rect = [](engine::Element* e) { return e->GetRectTransform().GetWorldRect(); };
        const auto alpha = [](engine::Element* e) { return e->GetComponent<engine::Image>()->GetColor().a; };
        Frame();
        const engine::Rect view = rect(screen->viewport);
        // World coordinates grow downwards here, so this says that the window begins at or below
        // the caption's lower edge.
        EXPECT_GE(view.y, rect(caption).Bottom());
        // One row fits: nothing is veiled.
        EXPECT_EQ(alpha(topFade), 0.0f);
        EXPECT_EQ(alpha(bottomFade), 0.0f);

        bool overflowed = false;
        for (int i = 1; i < 20; ++i) {
            SCOPED_TRACE(i);
            Click(AddButton());
            // Two frames give the layout, and the scrolling that depends on it, time to settle
            // before the rectangles are read.
            Frame();
            Frame();
            const engine::Rect row = rect(screen->GetInputWrappers()[static_cast<std::size_t>(i)]);
            // The fade takes up room only while it is visible. When it is, the new row has to
            // begin below it and not merely inside the window.
            const float topVeil = alpha(topFade) > 0 ? rect(topFade).h : 0.0f;
            EXPECT_GE(row.y, view.y + topVeil);
            EXPECT_LE(row.Bottom(), view.Bottom());
            // The new row is the end of the list, so there is nothing further down to fade.
            EXPECT_EQ(alpha(bottomFade), 0.0f);
            // The content starting above the window means the list has scrolled, and then the
            // hidden rows must be hinted at by the top fade.
            if (rect(screen->container).y < view.y) {
                overflowed = true;
                EXPECT_GT(alpha(topFade), 0.0f);
            }
        }
        // Without this the test could pass with the fade check above never having run.
        EXPECT_TRUE(overflowed) << "twenty rows should not fit the window";

        // Back at the top the first rows are clear and the last ones fade out.
        screen->scrollRect->SetVerticalNormalizedPosition(1);
        Frame();
        Frame();
        EXPECT_EQ(alpha(topFade), 0.0f);
        // The mirror image of the loop above: at the top of the list the hidden rows are below, so
        // the fades swap roles.
        EXPECT_EQ(alpha(bottomFade), 1.0f);
        EXPECT_GE(rect(screen->GetInputWrappers()[0]).y, view.y);
    }
}

// A name longer than its field fades out at the cut end instead of showing
// half a letter; names that fit show no fade, and the stored name is whole.
TEST_F(MatchConfigTest, ANameLongerThanItsFieldFadesOutAtTheCut) {
    const std::string longName = "Maximiliano Alejandro de la Cruz y Fernández";
    StorePlayers({longName, "Ana", ""}, 3);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    Frame();
    const auto alpha = [&](int row, const char* name) {
        engine::Element* fade = screen->GetInputField(row)->GetElement()->FindChild(name);
        // A missing fade element gives -1, which matches neither 0 nor 1, so it fails the check
        // instead of passing for an invisible fade.
        return fade ? fade->GetComponent<engine::Image>()->GetColor().a : -1.0f;
    };
    EXPECT_EQ(screen->GetInputField(0)->GetText(), longName);
    // The name is shown from its start, so only the right end is cut.
    EXPECT_EQ(alpha(0, "RightFade"), 1.0f);
    EXPECT_EQ(alpha(0, "LeftFade"), 0.0f);
    // A short name and an empty one: neither reaches the edge of the field.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(alpha(row, "RightFade"), 0.0f);
        EXPECT_EQ(alpha(row, "LeftFade"), 0.0f);
    }
}

TEST_F(MatchConfigTest, DeletingARowMovesTheLaterPlayersUpAndRemovesTheLastRowElement) {
    StorePlayers({"Ann", "Bob", "Cid", "Dee"}, 3);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Elements and colours are kept from before the deletion, to tell apart what moves, the player
    // data, from what stays, the row elements.
    const std::vector<engine::Element*> rows = screen->GetInputWrappers();
    const std::vector<engine::Color> colors = Colors(*screen);

    Click(screen->GetDeleteButton(1));
    EXPECT_EQ(Names(*screen), (std::vector<std::string>{"Ann", "Cid", "Dee"}));
    // Each colour travels with its player: Bob's colours[1] is gone and the others close up in
    // order.
    EXPECT_EQ(Colors(*screen), (std::vector<engine::Color>{colors[0], colors[2], colors[3]}));
    // The first three elements survive, so the one that showed Bob now shows Cid and it is the
    // fourth that goes.
    EXPECT_EQ(screen->GetInputWrappers(), std::vector<engine::Element*>(rows.begin(), rows.begin() + 3));
    // A second tap in the same frame on the row that is going does nothing.
    rows[3]->FindChild("Delete")->GetComponent<engine::Button>()->onClick();
    // The fourth row's element is still there until the frame ends, so its button can be clicked;
    // that late click must not remove another player.
    EXPECT_EQ(screen->GetNumPlayers(), 3);
    Frame();
    EXPECT_EQ(screen->container->GetChildCount(), 4u);  // three rows and the add button

    // The rows that stay still delete their own player.
    Click(screen->GetDeleteButton(0));
    // The buttons act on the row's present player and not on the one it started with: row 0
    // removes Ann, and then row 1 removes Dee, who began in row 3.
    EXPECT_EQ(Names(*screen), (std::vector<std::string>{"Cid", "Dee"}));
    Click(screen->GetDeleteButton(1));
    EXPECT_EQ(Names(*screen), (std::vector<std::string>{"Cid"}));
    EXPECT_EQ(Colors(*screen), (std::vector<engine::Color>{colors[2]}));
    // Back to a single row, which cannot be deleted; adding a second one below brings the button
    // back.
    EXPECT_FALSE(screen->GetDeleteButton(0)->GetElement()->IsActiveSelf());
    Click(AddButton());
    EXPECT_TRUE(screen->GetDeleteButton(0)->GetElement()->IsActiveSelf());
}

// One line of the validation table: what is stored before the screen opens, and the text key of
// the message expected after pressing play.
struct ValidationCase {
    const char* label;
    std::vector<std::string> names;
    int rounds;
    int selectedCards;  // -1: the stock cards as they are
    const char* error;  // nullptr: the match starts
};

// Lets GoogleTest print the label in failure messages instead of the raw bytes of the struct.
void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.label;
}

class MatchConfigValidationTest : public MatchConfigFixture,
                                  public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(MatchConfigValidationTest, PlayShowsTheFirstProblemOrStartsTheMatch) {
    const ValidationCase& c = GetParam();
    StorePlayers(c.names, c.rounds);
    // A negative count leaves the selection untouched, while 0 really selects no cards, so the
    // test is for zero or more.
    if (c.selectedCards >= 0) SelectCards(c.selectedCards);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The table has to use rounds within the slider's range; a value brought into range would
    // differ from c.rounds in the checks below.
    ASSERT_EQ(screen->GetNumRounds(), c.rounds);

    Click(FindButton("ButtonPlay"));
    // The scene change or the message box is looked for only after a frame has run.
    Frame();
    // What was entered is saved either way.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("players/count", -1),
              static_cast<int>(c.names.size()));
    for (std::size_t i = 0; i < c.names.size(); ++i) {
        // No name in the table is a question mark, so a missing key cannot pass for a stored empty
        // name.
        EXPECT_EQ(engine::PreferenceStore::Instance().GetString(MatchSettings::GetPlayerNameKey(i), "?"),
                  c.names[i]);
        EXPECT_EQ(App()->GetMatchSettings()->GetPlayerName(i), c.names[i]);
    }
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("rounds/count", -1), c.rounds);
    if (c.error) {
        EXPECT_EQ(scenes.GetActiveSceneName(), MatchConfigScene::SCENE_NAME);
        auto boxes = OpenBoxes();
        // One box even when several checks fail, and it carries the first problem only.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->GetText(), Text(c.error));
    } else {
        EXPECT_EQ(scenes.GetActiveSceneName(), "Game");
        EXPECT_EQ(App()->GetMatchSettings()->GetNumPlayers(), static_cast<int>(c.names.size()));
        EXPECT_EQ(App()->GetMatchSettings()->GetRounds(), c.rounds);
    }
}

// A match needs players times rounds cards: four players and five rounds need 20, so 19 fails and
// 20 starts, and twenty players with ten rounds need 200, so 199 fails. Names are compared
// exactly, so case matters and spaces count as a name, and a repeated name shares the message for
// an empty one. Problems with names or the number of players are reported ahead of missing cards.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchConfigValidationTest,
    ::testing::Values(ValidationCase{"OnePlayer", {"Ann"}, 3, -1, "MatchConfigErrorNotEnoughPlayers"},
                      ValidationCase{"OneEmptyOfTwo", {"Ann", ""}, 3, -1, "MatchConfigErrorEmptyName"},
                      ValidationCase{"DifferOnlyInCase", {"Ann", "ann"}, 3, -1, nullptr},
                      ValidationCase{"Repeated", {"Ann", "Ann"}, 3, -1, "MatchConfigErrorEmptyName"},
                      ValidationCase{"SpacesAreAName", {"   ", "Bob"}, 3, -1, nullptr},
                      ValidationCase{"SpacesRepeated", {" ", " "}, 3, -1, "MatchConfigErrorEmptyName"},
                      ValidationCase{"NamesBeforeCards", {"", "Bob"}, 3, 0, "MatchConfigErrorEmptyName"},
                      ValidationCase{"PlayersBeforeCards", {"Ann"}, 3, 0, "MatchConfigErrorNotEnoughPlayers"},
                      ValidationCase{
                          "OneCardShort", {"A", "B", "C", "D"}, 5, 19, "MatchConfigErrorNotEnoughCards"},
                      ValidationCase{"JustEnoughCards", {"A", "B", "C", "D"}, 5, 20, nullptr},
                      ValidationCase{"TwentyPlayersTenRounds",
                                     {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                      "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"},
                                     10,
                                     199,
                                     "MatchConfigErrorNotEnoughCards"}),
    [](const ::testing::TestParamInfo<ValidationCase>& row) { return std::string(row.param.label); });

TEST_F(MatchConfigTest, EveryProblemIsCollectedInOrder) {
    StorePlayers({"", "", "Bob", "Bob"}, 4);
    // Four players and four rounds need 16 cards, so three are too few.
    SelectCards(3);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The entry put in beforehand has to be gone afterwards: the call replaces the list and does
    // not append to it.
    std::vector<std::string> errors = {"left over"};
    MatchSettings settings = screen->GetCurrentSettings(errors);
    // Row 0 gives one name error, row 1 two and row 3 one, which makes four; the cards error comes
    // last.
    const std::string name = Text("MatchConfigErrorEmptyName");
    // Row 1 is empty and repeats row 0; row 3 repeats row 2.
    EXPECT_EQ(errors,
              (std::vector<std::string>{name, name, name, name, Text("MatchConfigErrorNotEnoughCards")}));
    // The settings hold every row, whatever the errors.
    ASSERT_EQ(settings.GetNumPlayers(), 4);
    EXPECT_EQ(settings.GetPlayerName(2), "Bob");
    // Bob's repeated row keeps its own colour, so a failed check does not drop or merge rows.
    EXPECT_EQ(settings.GetPlayerColour(3), screen->GetColourImage(3)->GetColor());
    EXPECT_EQ(settings.GetRounds(), 4);
}

TEST_F(MatchConfigTest, EnterPlaysAndASecondPlayWhileTheMessageIsUpAddsNoSecondBox) {
    StorePlayers({"Ann"}, 3);
    ASSERT_NE(Open(), nullptr);
    // A single player is not enough, so Enter leads to the message box just as the play button
    // does.
    Frame(Key::Enter);
    ASSERT_EQ(OpenBoxes().size(), 1u);
    // Both ways of playing are tried while the box is open, since each could open another one.
    Click(FindButton("ButtonPlay"));
    Frame(Key::Enter);
    EXPECT_EQ(OpenBoxes().size(), 1u);
    // The back key closes the box and leaves the screen, saving the rows.
    Frame(Key::Back);
    EXPECT_EQ(scenes.GetActiveSceneName(), "Start");
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("players/0/name", ""), "Ann");
}

// A stored name of megabytes (a damaged or hostile store) opens the screen
// with a bounded label, plays, and is stored back whole.
TEST_F(MatchConfigTest, AStoredNameOfMegabytesOpensWithABoundedLabelAndIsStoredBackWhole) {
    // The loop below ends at 181819 copies of eleven bytes, that is 2000009 bytes.
    std::string huge;
    while (huge.size() < 2'000'000) huge += "Anna Bella ";
    StorePlayers({huge, "Bob"}, 1);
    // Two players and one round need two cards, so ten are plenty and only the name could stop the
    // match.
    SelectCards(10);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    Frame();
    engine::InputField* field = screen->GetInputField(0);
    EXPECT_EQ(field->GetText(), huge);
    // Whatever the stored length, the label gets a few kilobytes.
    engine::Text* label = field->GetTextComponent();
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->GetText().size(), 8u * 1024);
    // The label holds the beginning of the name, not some other excerpt or a replacement text.
    EXPECT_TRUE(huge.starts_with(label->GetText()));
    label->UpdateLayout();  // as the next draw will
    // The lower bound rules out passing with an empty label; the upper bound shows that the layout
    // work stays limited too.
    EXPECT_GT(label->GetLayout().GetGlyphs().size(), 10u);
    EXPECT_LE(label->GetLayout().GetGlyphs().size(), 8u * 1024);

    Click(FindButton("ButtonPlay"));
    Frame();
    EXPECT_EQ(scenes.GetActiveSceneName(), "Game");
    // Only the label is shortened. The field keeps the full text, and that is what gets saved.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("players/0/name", ""), huge);
    EXPECT_EQ(App()->GetMatchSettings()->GetPlayerName(0), huge);
}

TEST_F(MatchConfigTest, TheCardGroupsButtonSavesAndOpensTheGroupList) {
    StorePlayers({"Ann", ""}, 5);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Entered after opening and not stored yet, so finding it later shows that the button saves
    // the rows before it changes the scene.
    screen->GetInputField(1)->SetText("Bea");
    Click(FindButton("ButtonEditCards"));
    Frame();
    EXPECT_EQ(scenes.GetActiveSceneName(), "GroupList");
    // Checked in both places, because the application's settings and the preference store are
    // updated separately.
    EXPECT_EQ(App()->GetMatchSettings()->GetPlayerName(1), "Bea");
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("players/1/name", ""), "Bea");
}

TEST_F(MatchConfigTest, TheChooserOffersThePaletteWithoutTheOtherPlayersColors) {
    StorePlayers({"Ann", "Bob", "Cid", "Dee"}, 3);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    const std::vector<engine::Color> colors = Colors(*screen);
    Click(screen->GetColourButton(1));
    OverlayChooseColour* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(screen->overlayBackground->IsActiveSelf());
    // The palette in the order it is shown in.
    const auto& palette = Colors::GetPlayerColorsInDisplayOrder();
    ASSERT_EQ(chooser->GetToggleButtons().size(), palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Rows 0, 2 and 3 are the other players. Row 1's own colour is not excluded: it stays
        // selectable and is the one switched on.
        const bool other = palette[i] == colors[0] || palette[i] == colors[2] || palette[i] == colors[3];
        EXPECT_EQ(chooser->GetToggleButtons()[i]->IsInteractable(), !other) << i;
        EXPECT_EQ(chooser->GetToggleButtons()[i]->GetIsOn(), palette[i] == colors[1]) << i;
    }
    // A second chooser does not open over the first.
    Click(screen->GetColourButton(2));
    // Counted over the whole scene, since finding a single chooser by name would not reveal a
    // second one.
    EXPECT_EQ(scenes.GetActiveScene().GetRoot()->GetComponentsInChildren<OverlayChooseColour>().size(), 1u);

    // Pick a free colour and accept.
    const int free = 21;
    // Guards the fixed index: if another player had this colour, the swatch would be locked and
    // the rest would prove nothing.
    ASSERT_TRUE(chooser->GetToggleButtons()[free]->IsInteractable());
    chooser->GetToggleButtons()[free]->SetIsOn(true);
    Click(FindButton("ButtonOk"));
    Frame();
    EXPECT_EQ(OpenChooser(), nullptr);
    EXPECT_FALSE(screen->overlayBackground->IsActiveSelf());
    // The result goes to row 1, for which the chooser was opened, although row 2's button was
    // clicked in between.
    EXPECT_EQ(screen->GetColourImage(1)->GetColor(), palette[free]);
    EXPECT_EQ(screen->GetColourImage(0)->GetColor(), colors[0]);
}

TEST_F(MatchConfigTest, BackWithTheChooserOpenClosesOnlyTheChooser) {
    StorePlayers({"Ann", "Bob"}, 3);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    const engine::Color before = screen->GetColourImage(0)->GetColor();
    Click(screen->GetColourButton(0));
    OverlayChooseColour* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    // Moves the selection first, so that the unchanged colour below shows the pick was thrown
    // away.
    chooser->SetActiveToggle(5);
    Frame(Key::Back);
    // The chooser uses up the key press. A message box differs: there one press closes the box and
    // also leaves the screen.
    EXPECT_EQ(scenes.GetActiveSceneName(), MatchConfigScene::SCENE_NAME);
    EXPECT_EQ(OpenChooser(), nullptr);
    EXPECT_FALSE(screen->overlayBackground->IsActiveSelf());
    EXPECT_EQ(screen->GetColourImage(0)->GetColor(), before);
    // With the chooser gone the back key leaves.
    Frame(Key::Back);
    EXPECT_EQ(scenes.GetActiveSceneName(), "Start");
}

TEST_F(MatchConfigTest, WhileTheChooserIsOpenEnterDoesNotPlayAndTypingReachesNoField) {
    StorePlayers({"Ann", "Bob"}, 3);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The field gets the focus first, so that losing it to the chooser can be seen.
    screen->GetInputField(1)->ActivateInputField();
    ASSERT_TRUE(screen->GetInputField(1)->IsFocused());
    Click(screen->GetColourButton(1));
    ASSERT_NE(OpenChooser(), nullptr);
    EXPECT_FALSE(screen->GetInputField(1)->IsFocused());
    // With the focus gone the text has no field to go to; the names compared at the end would show
    // a stray letter.
    engine::Input::TextInput("x");
    Frame(Key::Enter);
    // An attempt to play would show itself either as a change of scene or as a message box, so
    // both are checked.
    EXPECT_EQ(scenes.GetActiveSceneName(), MatchConfigScene::SCENE_NAME);
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_NE(OpenChooser(), nullptr);
    EXPECT_EQ(Names(*screen), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(MatchConfigTest, FreeColorIsAPaletteColorNoRowHas) {
    const auto& palette = Colors::GetPlayerColors();
    // Leaves out only the last palette colour, so the random choice has a single possible result.
    // It is repeated because one lucky draw would prove little.
    std::vector<engine::Color> used(palette.begin(), palette.end() - 1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(InterfaceMatchConfig::GetRandomFreeColour(palette, used), palette.back());
    // Frees a second colour, the last but one, so that now two results are allowed.
    used.pop_back();
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const engine::Color c = InterfaceMatchConfig::GetRandomFreeColour(palette, used);
        EXPECT_TRUE(c == palette[palette.size() - 2] || c == palette.back());
        seen.insert(QuorvelColorTools::ColorToString(c));
    }
    // Both free colours have to turn up within 200 draws; a choice that kept to the first free one
    // would leave a single entry.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MatchConfigTest, UsedColorsLeaveOutEveryRowOfTheGivenColor) {
    StorePlayers({"Ann", "Bob", "Cid"}, 3);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    const auto& palette = Colors::GetPlayerColors();
    // Gives row 2 the colour of row 0, so that two rows share one.
    screen->GetColourImage(2)->SetColor(palette[0]);
    // Without an argument the list has one entry per row, in row order and with duplicates kept.
    EXPECT_EQ(screen->GetUsedColours(), (std::vector<engine::Color>{palette[0], palette[1], palette[0]}));
    // The given colour is left out by value and not by row, so both rows 0 and 2 disappear and
    // only Bob's colour remains.
    EXPECT_EQ(screen->GetUsedColours(palette[0]), (std::vector<engine::Color>{palette[1]}));
}

}  // namespace
}  // namespace zelvi
