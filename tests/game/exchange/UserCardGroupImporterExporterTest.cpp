/*
 * Checks the exchange of one card group as text: export, parsing, validation and import into the
 * group manager and its preference store. The path runs from text through Parse to ImportGroup,
 * which adds the group at the end and returns counts, an index and a message for the player. Parse
 * alone needs no manager. A refused import must leave both the groups in memory and the stored
 * rows as they were, so the fixture keeps the store in a real file and the tests compare its rows
 * before and after. Validation and messages depend on the interface language, which is shared by
 * the whole process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/exchange/UserCardGroupImporterExporter.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"
#include "tests/game/model/TestGameState.h"

namespace zelvi {
namespace {

using IE = UserCardGroupImporterExporter;
using Failure = IE::Failure;
using M = UserCardGroupManager;
using Strings = std::vector<std::string>;
using testing::AddUserGroup;

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

// Counts pieces, not bytes, so a letter of several bytes stays whole: 180 times é is 360 bytes.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// An identifier is the prefix and 32 lower-case hex digits, so one with the prefix group_ is 38
// characters long.
bool IsIdentifier(const std::string& id, std::string_view prefix) {
    if (!id.starts_with(prefix) || id.size() != prefix.size() + 32) return false;
    for (std::size_t i = prefix.size(); i < id.size(); ++i) {
        const char c = id[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A card block as a person would write it.
std::string CardText(const std::string& question, const Strings& answers, const char* selected = "true") {
    // Answers are written as given, without filling up to five, and a null selected leaves that
    // line out. This lets the tests build cards that an export would never write.
    std::string text = "question:" + question + "\n";
    for (const std::string& answer : answers) text += "answer:" + answer + "\n";
    if (selected != nullptr) text += std::string("selected:") + selected + "\n";
    return text;
}

const std::string HEADER = "app:Zelvi\nversion:1\ntitle:Friends\n";
const std::string GOOD_CARD = CardText("Beach or mountain?", {"Beach", "Mountain", "", "", ""});

// A fresh store kept in a file, so that "nothing changed" can be checked on
// what is really stored.
class GroupExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare English messages word for word, so the language is fixed before
        // anything is validated.
        TextProvider::SetLanguageWithoutApp(QuorvelLanguage::English);
        // The process number and the test name keep runs in parallel from sharing a folder.
        dir = std::filesystem::temp_directory_path() /
              ("zelvi-group-exchange-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // If the store cannot be opened, this fatal failure skips the test body, while TearDown
        // still runs.
        ASSERT_TRUE(Store().Open(dir.string()));
    }
    void TearDown() override {
        Store().ResetForTesting();
        std::filesystem::remove_all(dir);
        // Some tests switch to French or Russian; setting English again keeps that from reaching
        // the next test.
        TextProvider::SetLanguageWithoutApp(QuorvelLanguage::English);
    }

    // Every stored row, with its type, as the file holds it.
    std::map<std::string, std::string> StoredRows() {
        // Changes still waiting in memory must reach the file first, since the rows are read
        // through a connection of their own. As a side effect the store has no pending changes
        // after this call.
        EXPECT_TRUE(Store().Flush());
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(Store().FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        // The type is read along with the value, so a number 5 and a text 5 count as different
        // rows. The cast to a blob gives the stored bytes, zero bytes included.
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value), CAST(value AS BLOB) FROM prefs", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 2));
            const int size = sqlite3_column_bytes(statement, 2);
            // SQLite returns a null pointer for a blob of length zero, hence the fallback to an
            // empty literal. The strings are copied here because the pointers hold only until the
            // next step.
            rows[key] = std::string(type) + ":" + std::string(bytes != nullptr ? bytes : "", size);
        }
        // The statement goes first: sqlite3_close refuses to close a connection that still has one
        // open.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    std::filesystem::path dir;
    // Built together with the fixture object, so before SetUp opens the store. It starts without
    // groups.
    testing::TestGameState state;
};

TEST_F(GroupExchangeTest, ExportWritesTheAppLineTitleAndFiveSlotsPerCard) {
    UserCardGroupInfo group;
    // The title has a colon of its own, which is written unchanged because a reader splits only at
    // the first one.
    group.Title = "Trip: summer";
    UserCardInfo card;
    card.Question = "Where to?";
    card.Answers = {"Sea", "", "Hills: high", "", ""};
    card.Selected = false;
    group.Cards.push_back(card);
    UserCardInfo broken;
    // A line break inside a value would start a new line of the format. Each break character
    // therefore becomes one space: \n gives one, and \r\n gives the two between a and b.
    broken.Question = "Two\nlines";
    broken.Answers = {"a\r\nb", "c", "", "", ""};
    broken.Selected = true;
    group.Cards.push_back(broken);

    // Empty answers are written in their place, so the third answer stays third after an import.
    EXPECT_EQ(
        IE::ExportGroup(group),
        "app:Zelvi\nversion:1\ntitle:Trip: summer\n"
        "question:Where to?\nanswer:Sea\nanswer:\nanswer:Hills: high\nanswer:\nanswer:\nselected:false\n"
        "question:Two lines\nanswer:a  b\nanswer:c\nanswer:\nanswer:\nanswer:\nselected:true\n");
}

TEST_F(GroupExchangeTest, ExportedGroupImportsAsTheSameGroupWithNewIdentifiers) {
    M& source = state.groups;
    AddUserGroup(source, "Desert island",
                 {{"What would I take?", {"A book", "", "A radio"}},
                  {"Who would I call?", {"Mum", "@@", "Nobody", "The police", "A friend"}},
                  {"Sunrise or sunset?", {"Sunrise", "Sunset"}}});
    source.Groups[0].Cards[2].UpdateSelected(source, 0, 2, false);
    // A copy, not a reference: the import below may move the elements of the vector, and the
    // second pass clears it.
    const UserCardGroupInfo original = source.Groups[0];
    const std::string text = IE::ExportGroup(original);

    // A second copy into the same store, then into a fresh one.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same store" : "fresh store");
        if (pass == 1) {
            // The rows and the groups in memory are separate, so both must be emptied for a fresh
            // start.
            Store().DeleteAll();
            source.Groups.clear();
        }
        const IE::ImportResult result = IE::ImportGroup(source, text);
        ASSERT_TRUE(result.added) << result.message;
        EXPECT_EQ(result.cardsIn, 3);
        EXPECT_EQ(result.cardsLeftOut, 0);
        EXPECT_EQ(result.message, "Group added\nCards imported: 3");

        // A second manager loads from the store, so the checks see what was saved and not what the
        // import left in memory.
        M reloaded;
        reloaded.LoadGroups();
        ASSERT_EQ(reloaded.Groups.size(), source.Groups.size());
        const UserCardGroupInfo& copy = reloaded.Groups[result.groupIndex];
        EXPECT_EQ(copy.Title, original.Title);
        // The text has a selected line for each card but none for the group; an imported group
        // arrives selected.
        EXPECT_TRUE(copy.Selected);
        EXPECT_TRUE(IsIdentifier(copy.Id, "group_"));
        EXPECT_NE(copy.Id, original.Id);
        ASSERT_EQ(copy.Cards.size(), original.Cards.size());
        std::set<std::string> ids;
        for (const UserCardGroupInfo& group : reloaded.Groups) {
            for (const UserCardInfo& card : group.Cards) ids.insert(card.Id);
        }
        // A set drops duplicates, so equal sizes mean that no two cards in any of the groups share
        // an identifier. In the first pass this covers the originals and their copies together.
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(reloaded.GetTotalNumberOfUserCards()));
        for (std::size_t c = 0; c < copy.Cards.size(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(copy.Cards[c].Question, original.Cards[c].Question);
            EXPECT_EQ(copy.Cards[c].Answers, original.Cards[c].Answers);
            EXPECT_EQ(copy.Cards[c].Selected, original.Cards[c].Selected);
            EXPECT_TRUE(IsIdentifier(copy.Cards[c].Id, "card_"));
            EXPECT_NE(copy.Cards[c].Id, original.Cards[c].Id);
        }
        // Identifiers are not part of the text, so the copy exports to exactly the same bytes
        // although its own are new.
        EXPECT_EQ(IE::ExportGroup(copy), text);
    }
}

TEST_F(GroupExchangeTest, HandWrittenTextIsReadForgivingly) {
    // Windows line ends, a byte order mark, blank lines, spaces around values,
    // fewer than five answer lines and no selected line.
    const std::string text =
        "\xEF\xBB\xBF"
        "app:Zelvi\r\n\r\nversion: 1\r\ntitle:  Party  \r\n\r\n"
        "question: Cats or dogs? \r\nanswer:Cats\r\nanswer: Dogs\r\n\r\n"
        "question:Tea?\r\nanswer:Yes\r\nanswer:No\r\nselected:no\r\n";
    const IE::ParsedGroup parsed = IE::Parse(text);
    // Parsing touches neither the manager nor the store, so a text can be judged before anything
    // is changed.
    ASSERT_EQ(parsed.failure, Failure::None);
    EXPECT_EQ(parsed.group.Title, "Party");
    ASSERT_EQ(parsed.group.Cards.size(), 2u);
    EXPECT_EQ(parsed.group.Cards[0].Question, "Cats or dogs?");
    // Missing answers are filled with empty ones up to five, the form an export writes.
    EXPECT_EQ(parsed.group.Cards[0].Answers, (Strings{"Cats", "Dogs", "", "", ""}));
    // A card without a selected line counts as selected.
    EXPECT_TRUE(parsed.group.Cards[0].Selected);
    // Only exactly "true" selects.
    EXPECT_FALSE(parsed.group.Cards[1].Selected);
}

TEST_F(GroupExchangeTest, CardsThatFailValidationAreLeftOutCountedAndExplained) {
    // Twelve cards, of which two pass. Length is not measured in bytes, since 180 times é passes.
    // The 61 emoji fail a limit of 120, which fits a count in UTF-16 units, where each takes two:
    // 122.
    const std::string text =
        HEADER + GOOD_CARD + CardText("", {"a", "b"}) + CardText("Only one?", {"Yes"}) +
        CardText("Same?", {"x", "x"}) + CardText("Also one?", {"", "", "", "", "No"}) +
        CardText("@@ asks", {"a", "b"}) + CardText("Six answers?", {"1", "2", "3", "4", "5", "6"}) +
        CardText(Repeat("q", 181), {"a", "b"}) + CardText(Repeat("é", 180), {"a", "b"}) +
        CardText("Long answer", {Repeat("a", 120), Repeat("\U0001F600", 61)}) +
        CardText("Wildcards", {"@@", "and @@"}) + CardText("Me?", {"{{CURRENT_PLAYER}}", "b"});
    const int before = static_cast<int>(state.groups.Groups.size());
    const IE::ImportResult result = IE::ImportGroup(state.groups, text);
    ASSERT_TRUE(result.added) << result.message;
    // The new group goes behind the existing ones, so its index is the old size.
    EXPECT_EQ(result.groupIndex, before);
    // The good card and the 180-character question (two bytes a character).
    EXPECT_EQ(result.cardsIn, 2);
    EXPECT_EQ(result.cardsLeftOut, 10);
    // Equal reasons are joined under one count, in the order in which they were first met: the
    // cards with one answer, in the third and fifth place, share the second line. The counts add
    // up to the ten cards left out.
    EXPECT_EQ(result.message,
              "Group added\nCards imported: 2\nCards left out: 10\n"
              "1 \u00D7 The question cannot be empty\n"
              "2 \u00D7 You must type at least 2 answers\n"
              "1 \u00D7 You cannot repeat the answers\n"
              "1 \u00D7 You cannot use @@ in the question\n"
              "1 \u00D7 More than 5 answers\n"
              "1 \u00D7 The question is too long (max 180 characters)\n"
              "1 \u00D7 One of the answers is too long (max 120 characters)\n"
              "1 \u00D7 You can only use @@ in one of the answers\n"
              "1 \u00D7 You cannot use {{CURRENT_PLAYER}} in the answers");
    const UserCardGroupInfo& group = state.groups.Groups.back();
    ASSERT_EQ(group.Cards.size(), 2u);
    EXPECT_EQ(group.Cards[0].Question, "Beach or mountain?");
    EXPECT_EQ(group.Cards[1].Question, Repeat("é", 180));
}

TEST_F(GroupExchangeTest, ValidationFollowsTheInterfaceLanguageAsTheEditorDoes) {
    // French has no text for this rule, so the editor lets such a card pass.
    const std::string text = HEADER + CardText("{{CURRENT_PLAYER}} a peur ?", {"Oui", "Non"});
    // The only card is refused in English. The text itself was readable, so the failure is NoCards
    // and not BadLine.
    EXPECT_EQ(IE::Parse(text).failure, Failure::NoCards);
    TextProvider::SetLanguageWithoutApp(QuorvelLanguage::French);
    const IE::ParsedGroup parsed = IE::Parse(text);
    EXPECT_EQ(parsed.failure, Failure::None);
    EXPECT_EQ(parsed.group.Cards.size(), 1u);
}

TEST_F(GroupExchangeTest, CardsBeyondTheGroupLimitAreLeftOut) {
    std::string text = HEADER;
    // Two cards more than the limit. They are numbered from 0, so cards 0 to 999 are kept and the
    // last two are dropped; the import as a whole still succeeds.
    for (int c = 0; c < IE::MAX_CARDS_PER_GROUP + 2; ++c) {
        text += CardText("Card " + std::to_string(c), {"a", "b"});
    }
    const IE::ImportResult result = IE::ImportGroup(state.groups, text);
    ASSERT_TRUE(result.added);
    EXPECT_EQ(result.cardsIn, IE::MAX_CARDS_PER_GROUP);
    EXPECT_EQ(result.cardsLeftOut, 2);
    EXPECT_NE(result.message.find("2 \u00D7 More cards than one group can hold (1000)"), std::string::npos)
        << result.message;
    EXPECT_EQ(state.groups.Groups.back().Cards.back().Question, "Card 999");
}

TEST_F(GroupExchangeTest, AStaleStoredGroupAtTheNewIndexLeavesNothingBehind) {
    // The count says one group, but a second group with three cards is
    // still stored under index 1 (an interrupted deletion of an older build).
    AddUserGroup(state.groups, "Kept", {{"Q?", {"a", "b"}}});
    AddUserGroup(state.groups, "Stale", {{"Q1", {"a", "b"}}, {"Q2", {"a", "b"}}, {"Q3", {"a", "b"}}});
    // Lowering only the count hides the second group from loading while its rows stay in the
    // store.
    Store().SetInt(M::GetKeyNumGroups(), 1);
    M manager;
    manager.LoadGroups();
    ASSERT_EQ(manager.Groups.size(), 1u);

    const IE::ImportResult result = IE::ImportGroup(manager, HEADER + GOOD_CARD);
    ASSERT_TRUE(result.added);
    EXPECT_EQ(result.groupIndex, 1);
    // The new group takes index 1, where the old count was 3. The default of -1 would show a
    // missing key.
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(1), -1), 1);
    // Cards 1 and 2 belong to the old group. If they stayed, rows of another group would lie
    // behind the single new card.
    EXPECT_FALSE(UserCardInfo::IsStored(manager, 1, 1));
    EXPECT_FALSE(UserCardInfo::IsStored(manager, 1, 2));
    M reloaded;
    reloaded.LoadGroups();
    ASSERT_EQ(reloaded.Groups.size(), 2u);
    EXPECT_EQ(reloaded.Groups[1].Title, "Friends");
    EXPECT_EQ(reloaded.Groups[1].Cards.size(), 1u);
}

TEST_F(GroupExchangeTest, HostileTextsGiveTheirMessageAndLeaveTheStoreAsItWas) {
    AddUserGroup(state.groups, "Mine", {{"Mine?", {"Yes", "No"}}, {"Ours?", {"Yes", "No", "Maybe"}}});
    // A row that belongs to no group, so the comparison also notices an import that touches other
    // settings.
    Store().SetString("misc/stockcardsselected", "no");

    std::string tenMegabytes = HEADER + GOOD_CARD;
    while (tenMegabytes.size() < 10 * 1024 * 1024) tenMegabytes += GOOD_CARD;
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length of 8 is given because the text starts with zero bytes, at which a plain literal
    // would end.
    png += std::string("\0\0\0\rIHDR", 8);
    // The factor 131 is odd, so each run of 256 steps yields every byte value once. The data looks
    // random but is the same in every run.
    for (int i = 0; i < 4096; ++i) png += static_cast<char>((i * 131 + 7) % 256);
    std::string withNul = HEADER + GOOD_CARD;
    // Nine characters are taken by the word question and its colon, so offset 12 is the c of
    // Beach: the zero byte sits inside a value in an otherwise good text.
    withNul[HEADER.size() + 12] = '\0';

    const std::string wholeStore = "Nothing was changed.";
    struct Case {
        const char* name;
        std::string text;
        Failure failure;
        std::string message;
    };
    // The cases also fix the order of the checks. Control bytes give NotText even behind version
    // 99, so the text check comes before the version. Readable text behind version 99 gives
    // NewerVersion, so the version is judged before the later lines. Blank lines count in the line
    // numbers: after ten lines and a blank one, the line without a colon is number 14.
    const std::vector<Case> cases = {
        {"empty", "", Failure::NotGroup, "This is not a card group of Zelvi. " + wholeStore},
        {"blank lines only", "\n \r\n\t\n", Failure::NotGroup,
         "This is not a card group of Zelvi. " + wholeStore},
        {"plain words", "Hello, how are you?", Failure::NotGroup,
         "This is not a card group of Zelvi. " + wholeStore},
        {"another app", "app:Other\nversion:1\ntitle:x\n" + GOOD_CARD, Failure::NotGroup,
         "This is not a card group of Zelvi. " + wholeStore},
        {"app in another case", "app:zelvi\nversion:1\ntitle:x\n" + GOOD_CARD, Failure::NotGroup,
         "This is not a card group of Zelvi. " + wholeStore},
        {"no version", "app:Zelvi\ntitle:x\n" + GOOD_CARD, Failure::BadLine,
         "Line 2 of the card group cannot be read. " + wholeStore},
        {"version not a number", "app:Zelvi\nversion:one\ntitle:x\n" + GOOD_CARD, Failure::BadLine,
         "Line 2 of the card group cannot be read. " + wholeStore},
        {"version zero", "app:Zelvi\nversion:0\ntitle:x\n" + GOOD_CARD, Failure::BadLine,
         "Line 2 of the card group cannot be read. " + wholeStore},
        {"newer version", "app:Zelvi\nversion:2\ntitle:x\n" + GOOD_CARD, Failure::NewerVersion,
         "This card group comes from a newer version of Zelvi. Update the game to add it."},
        {"newer version of another shape", "app:Zelvi\nversion:99\n\x01\x02 anything {json: true}",
         Failure::NotText, "This is not text, so it cannot be a card group. " + wholeStore},
        {"newer version, text of another shape", "app:Zelvi\nversion:99\n{\"cards\": []}\n",
         Failure::NewerVersion,
         "This card group comes from a newer version of Zelvi. Update the game to add it."},
        {"no title", "app:Zelvi\nversion:1\n" + GOOD_CARD, Failure::BadLine,
         "Line 3 of the card group cannot be read. " + wholeStore},
        {"title too long", "app:Zelvi\nversion:1\ntitle:" + Repeat("t", 101) + "\n" + GOOD_CARD,
         Failure::BadLine, "Line 3 of the card group cannot be read. " + wholeStore},
        {"line without a colon", HEADER + GOOD_CARD + "\nquestion:Q?\nanswer:a\nanswer b\n", Failure::BadLine,
         "Line 14 of the card group cannot be read. " + wholeStore},
        {"unknown key", HEADER + GOOD_CARD + "colour:red\n", Failure::BadLine,
         "Line 11 of the card group cannot be read. " + wholeStore},
        {"answer before any question", HEADER + "answer:a\n" + GOOD_CARD, Failure::BadLine,
         "Line 4 of the card group cannot be read. " + wholeStore},
        {"selected before any question", HEADER + "selected:true\n" + GOOD_CARD, Failure::BadLine,
         "Line 4 of the card group cannot be read. " + wholeStore},
        {"no cards", HEADER, Failure::NoCards, "No card of this group can be played. " + wholeStore},
        {"no card passes", HEADER + CardText("One?", {"a"}) + CardText("", {"a", "b"}), Failure::NoCards,
         "No card of this group can be played. " + wholeStore +
             "\nCards left out: 2\n1 \u00D7 You must type at least 2 answers\n1 \u00D7 The question cannot "
             "be empty"},
        {"ten megabytes", tenMegabytes, Failure::TooLarge,
         "This is too large to be a card group. " + wholeStore},
        {"binary garbage", png, Failure::NotText,
         "This is not text, so it cannot be a card group. " + wholeStore},
        {"a NUL inside", withNul, Failure::NotText,
         "This is not text, so it cannot be a card group. " + wholeStore},
        {"invalid UTF-8", HEADER + CardText("Caf\xC3 or tea?", {"a", "b"}), Failure::NotText,
         "This is not text, so it cannot be a card group. " + wholeStore},
        {"UTF-16 text",
         std::string("\xFF\xFE"
                     "a\0p\0p\0:\0",
                     10),
         Failure::NotText, "This is not text, so it cannot be a card group. " + wholeStore},
        {"encoded surrogate", HEADER + CardText("\xED\xA0\x80?", {"a", "b"}), Failure::NotText,
         "This is not text, so it cannot be a card group. " + wholeStore},
    };

    const std::map<std::string, std::string> before = StoredRows();
    // Two empty maps would compare as equal and prove nothing, so there must be rows to begin
    // with.
    ASSERT_FALSE(before.empty());
    const std::size_t groupsBefore = state.groups.Groups.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IE::ImportResult result = IE::ImportGroup(state.groups, c.text);
        EXPECT_FALSE(result.added);
        EXPECT_EQ(result.groupIndex, -1);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.message, c.message);
        // This must come before StoredRows, which flushes the store: a change left waiting would
        // be written there and no longer show as pending.
        EXPECT_FALSE(Store().HasPendingChanges());
        EXPECT_EQ(state.groups.Groups.size(), groupsBefore);
        EXPECT_EQ(StoredRows(), before);
    }
}

TEST_F(GroupExchangeTest, AGroupPastTheGroupLimitIsRefusedWithNothingStored) {
    // One group short of the limit, so that the first import below fills the last free place and
    // the second is the first to be refused.
    for (int g = 0; g < IE::MAX_GROUPS - 1; ++g) state.groups.AddNewGroup();
    const IE::ImportResult last = IE::ImportGroup(state.groups, HEADER + GOOD_CARD);
    ASSERT_TRUE(last.added) << last.message;
    EXPECT_EQ(static_cast<int>(state.groups.Groups.size()), IE::MAX_GROUPS);

    // Taken after the successful import, since that one does change the rows.
    const std::map<std::string, std::string> before = StoredRows();
    const IE::ImportResult refused = IE::ImportGroup(state.groups, HEADER + GOOD_CARD);
    EXPECT_FALSE(refused.added);
    EXPECT_EQ(refused.failure, Failure::TooManyGroups);
    EXPECT_EQ(refused.message,
              "There are already 200 groups, the most there can be. Delete one to add this one.");
    EXPECT_EQ(static_cast<int>(state.groups.Groups.size()), IE::MAX_GROUPS);
    EXPECT_FALSE(Store().HasPendingChanges());
    EXPECT_EQ(StoredRows(), before);
}

TEST_F(GroupExchangeTest, FilesTooLargeOrUnreadableAreRefusedBeforeReading) {
    const std::filesystem::path big = dir / "big.zelvi";
    {
        std::ofstream out(big, std::ios::binary);
        out << HEADER << GOOD_CARD;
        // Writing one byte at this offset makes the file exactly one byte larger than the limit.
        // The gap before it reads as zero bytes, so TooLarge instead of NotText shows that the
        // size decides before the content.
        out.seekp(static_cast<std::streamoff>(IE::MAX_TEXT_BYTES));
        out << '\n';
    }
    const std::filesystem::path good = dir / "good.zelvi";
    // The larger file is closed by its block, this one at the end of the statement, so both are
    // complete on disk before the import looks at them.
    std::ofstream(good, std::ios::binary) << HEADER << GOOD_CARD;

    const std::map<std::string, std::string> before = StoredRows();
    const IE::ImportResult tooLarge = IE::ImportGroupFromFile(state.groups, big.string());
    EXPECT_EQ(tooLarge.failure, Failure::TooLarge);
    const IE::ImportResult missing = IE::ImportGroupFromFile(state.groups, (dir / "none.zelvi").string());
    EXPECT_EQ(missing.failure, Failure::FileUnreadable);
    EXPECT_EQ(missing.message, "The file cannot be read. Nothing was changed.");
    // A folder exists and has a path, but is no regular file, and gets the same failure as a
    // missing one.
    const IE::ImportResult folder = IE::ImportGroupFromFile(state.groups, dir.string());
    EXPECT_EQ(folder.failure, Failure::FileUnreadable);
    EXPECT_EQ(StoredRows(), before);

    // The good file shows that the refusals come from the files themselves and not from the
    // reading as such.
    const IE::ImportResult added = IE::ImportGroupFromFile(state.groups, good.string());
    EXPECT_TRUE(added.added) << added.message;
    EXPECT_EQ(added.cardsIn, 1);
}

// A named pipe or a device is no card group: a pipe nobody writes to would
// block the game at its opening, a device such as /dev/zero never ends.
TEST_F(GroupExchangeTest, PipesAndDevicesAreRefusedWithoutOpeningThem) {
    const std::filesystem::path pipe = dir / "pipe.zelvi";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // If the import opens the pipe, it waits for a writer: after a generous
    // while this one comes, so that the test ends and says what happened.
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::atomic<bool> hadToUnblock{false};
    // From here to the join the test uses no ASSERT of its own: returning early would destroy a
    // thread that is still joinable, which ends the whole process.
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        // The predicate is checked before waiting as well, so an import that returns before this
        // thread starts is not missed. In the normal case the thread ends here at once and not
        // after 20 seconds.
        if (returned.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) return;
        hadToUnblock = true;
        // Opening the pipe for writing releases a reader that is blocked in its own open, and
        // closing it again gives that reader the end of the file.
        const int fd = ::open(pipe.c_str(), O_WRONLY);
        if (fd >= 0) ::close(fd);
    });
    const std::map<std::string, std::string> before = StoredRows();
    const IE::ImportResult fromPipe = IE::ImportGroupFromFile(state.groups, pipe.string());
    {
        // The flag is set under the mutex, so it cannot change between the check of the predicate
        // and the start of the wait, where the wake-up would be lost.
        std::lock_guard lock(mutex);
        done = true;
    }
    returned.notify_all();
    // The join comes before hadToUnblock is read, so the thread can no longer change it.
    guard.join();
    EXPECT_FALSE(hadToUnblock) << "the import opened the pipe and waited for a writer";
    EXPECT_EQ(fromPipe.failure, Failure::FileUnreadable);
    EXPECT_EQ(IE::ImportGroupFromFile(state.groups, "/dev/zero").failure, Failure::FileUnreadable);
    // Read as a file, this device would give an empty text and so NotGroup. FileUnreadable shows
    // that it is refused for its kind and not for its content.
    EXPECT_EQ(IE::ImportGroupFromFile(state.groups, "/dev/null").failure, Failure::FileUnreadable);
    EXPECT_EQ(StoredRows(), before);
}

TEST_F(GroupExchangeTest, MessagesKeepBracesOfTheTitleAndFillTheirNumbers) {
    // A title is never part of a message, but a reason's own braces
    // ({{CURRENT_PLAYER}}) survive the filling of the numbers.
    const IE::ParsedGroup parsed = IE::Parse(HEADER + GOOD_CARD + CardText("Q", {"{{CURRENT_PLAYER}}", "b"}));
    const std::string message = IE::ResultMessage(parsed, 1);
    EXPECT_NE(message.find("{{CURRENT_PLAYER}}"), std::string::npos) << message;
    TextProvider::SetLanguageWithoutApp(QuorvelLanguage::Russian);
    // The message is built from the failure and the line number alone, without a parsed text. In
    // Russian the number stands in the middle of the sentence, so it must be filled in there and
    // not appended.
    EXPECT_EQ(IE::FailureMessage(Failure::BadLine, 7),
              "Не удаётся прочитать строку 7 группы карточек. Ничего не изменено.");
}

}  // namespace
}  // namespace zelvi
