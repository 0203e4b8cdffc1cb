/*
 * Checks how user card groups and their cards are kept in the preference store, where each value
 * sits under a route built from its group, card and answer position. Some tests change a manager
 * through its own methods and then compare the in-memory lists with the stored routes. Others
 * write routes by hand, damaged or incomplete ones among them, and look at what LoadGroups makes
 * of them. Because positions are part of the routes, deletion has to renumber stored entries, and
 * several tests look for leftovers at the vacated position. The store is one shared instance, so a
 * second manager that calls LoadGroups stands in for a restarted program.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/usercards/UserCardGroupInfo.h"
#include "game/usercards/UserCardGroupManager.h"
#include "game/usercards/UserCardInfo.h"
#include "tests/game/model/TestGameState.h"

namespace zelvi {
namespace {

using Strings = std::vector<std::string>;
using M = UserCardGroupManager;
using testing::AddUserGroup;

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

// prefix followed by exactly 32 lower-case hexadecimal digits.
bool IsIdentifier(const std::string& id, std::string_view prefix) {
    // The length test comes first so that the loop has only characters to judge. With "card_" the
    // whole identifier must be 5 + 32 = 37 characters long.
    if (!id.starts_with(prefix) || id.size() != prefix.size() + 32) return false;
    for (std::size_t i = prefix.size(); i < id.size(); ++i) {
        const char c = id[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Whether any route of the group at g, or of one of its first maxCards
// cards, is stored.
bool AnyRouteOfGroup(int g, int maxCards = 10) {
    // The stored group count is not consulted, so a group left behind past the end of the counted
    // list is still found.
    for (const std::string& key : {M::GetKeyGroupTitle(g), M::GetKeyGroupId(g), M::GetKeyGroupSelected(g),
                                   M::GetKeyGroupNumCards(g)}) {
        if (Store().HasKey(key)) return true;
    }
    // Cards are probed by position instead of by the stored card count, for the same reason. With
    // the default maxCards, positions 0 to 9 are looked at and a leftover at 10 would not be
    // noticed.
    for (int c = 0; c < maxCards; ++c) {
        if (UserCardInfo::IsStored(M(), g, c)) return true;
    }
    return false;
}

bool AnyRouteOfCard(int g, int c) {
    return UserCardInfo::IsStored(M(), g, c);
}

// Writes a card's routes directly, as an older build or a damaged file left them.
void StoreCard(int g, int c, const std::string& id, const std::string& question, const Strings& answers,
               const std::string& selected = "yes") {
    // Does not touch the group's card count. Only as many answers as are passed get written, so
    // when a card is stored over an existing one with a shorter list, the later answers of the old
    // card remain.
    Store().SetString(M::GetKeyCardQuestion(g, c), question);
    Store().SetString(M::GetKeyCardId(g, c), id);
    Store().SetString(M::GetKeyCardSelected(g, c), selected);
    for (int a = 0; a < static_cast<int>(answers.size()); ++a)
        Store().SetString(M::GetKeyCardAnswer(g, c, a), answers[a]);
}

// numCards is written as given, whether or not that many cards exist, which lets a test store a
// count that disagrees with the cards. The overall number of groups is left alone, so a test that
// loads must set it separately.
void StoreGroup(int g, const std::string& id, int numCards, const std::string& selected = "yes") {
    Store().SetString(M::GetKeyGroupTitle(g), "Group " + std::to_string(g));
    Store().SetString(M::GetKeyGroupId(g), id);
    Store().SetString(M::GetKeyGroupSelected(g), selected);
    Store().SetInt(M::GetKeyGroupNumCards(g), numCards);
}

// A valid stored group g with n valid cards whose ids are "card_<g>_<c>".
void StoreValidGroup(int g, int n) {
    // The cards need a question and two filled answers here, because loading may drop a last card
    // that has less than that.
    StoreGroup(g, "group_" + std::to_string(g), n);
    for (int c = 0; c < n; ++c) {
        StoreCard(g, c, "card_" + std::to_string(g) + "_" + std::to_string(c),
                  "Question " + std::to_string(c) + "?", {"yes", "no", "", "", ""});
    }
}

class UserCardStorageTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps routes from leaking between tests through the shared store,
    // including into tests that do not use this fixture.
    void SetUp() override { Store().ResetForTesting(); }
    void TearDown() override { Store().ResetForTesting(); }
};

// The expected routes are spelled out as literals because the other tests build their keys with
// these same functions and would not notice a changed format. Data already saved under the old
// routes would then no longer be found. Positions such as 12 and 10 also show that numbers are
// written in plain decimal without padding.
TEST_F(UserCardStorageTest, RouteBuilders) {
    EXPECT_EQ(M::GetKeyNumGroups(), "usercardgroups/numberofgroups");
    EXPECT_EQ(M::GetKeyGroupTitle(0), "usercardgroups/groups/0/title");
    EXPECT_EQ(M::GetKeyGroupId(12), "usercardgroups/groups/12/groupid");
    EXPECT_EQ(M::GetKeyGroupSelected(3), "usercardgroups/groups/3/selected");
    EXPECT_EQ(M::GetKeyGroupNumCards(3), "usercardgroups/groups/3/numcards");
    EXPECT_EQ(M::GetKeyCardQuestion(1, 10), "usercardgroups/groups/1/cards/10/question");
    EXPECT_EQ(M::GetKeyCardId(1, 2), "usercardgroups/groups/1/cards/2/cardid");
    EXPECT_EQ(M::GetKeyCardSelected(1, 2), "usercardgroups/groups/1/cards/2/selected");
    EXPECT_EQ(M::GetKeyCardAnswer(1, 2, 4), "usercardgroups/groups/1/cards/2/answers/4");
}

// Loading from an empty store must not create the group count as a side effect, so both the
// pending state and the key itself are checked.
TEST_F(UserCardStorageTest, FirstStartLoadsNothingAndWritesNothing) {
    M manager;
    manager.LoadGroups();
    EXPECT_TRUE(manager.Groups.empty());
    EXPECT_FALSE(Store().HasPendingChanges());
    EXPECT_FALSE(Store().HasKey(M::GetKeyNumGroups()));
}

TEST_F(UserCardStorageTest, NewGroupAndCardAreStoredAtOnce) {
    M manager;
    EXPECT_EQ(manager.AddNewGroup(), 0);
    EXPECT_EQ(Store().GetInt(M::GetKeyNumGroups()), 1);
    // The "<absent>" default tells a stored empty string from a missing route; with an empty
    // default both would look the same. The -1 default below does this for a stored count of 0.
    EXPECT_EQ(Store().GetString(M::GetKeyGroupTitle(0), "<absent>"), "");
    EXPECT_EQ(Store().GetString(M::GetKeyGroupSelected(0)), "yes");
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(0), -1), 0);
    const std::string groupId = Store().GetString(M::GetKeyGroupId(0));
    EXPECT_TRUE(IsIdentifier(groupId, "group_")) << groupId;
    EXPECT_EQ(manager.Groups[0].Id, groupId);
    EXPECT_TRUE(manager.Groups[0].Selected);

    // This reference is last used before the second AddNewGroup lengthens Groups. The checks after
    // that call index Groups afresh, so they do not depend on elements staying in place.
    UserCardGroupInfo& group = manager.Groups[0];
    // The second argument is the group's own position, which the routes need, and the result is
    // the position of the new card.
    EXPECT_EQ(group.AddNewCard(manager, 0), 0);
    EXPECT_EQ(group.AddNewCard(manager, 0), 1);
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(0)), 2);
    const std::string cardId = Store().GetString(M::GetKeyCardId(0, 1));
    EXPECT_TRUE(IsIdentifier(cardId, "card_")) << cardId;
    EXPECT_NE(cardId, group.Cards[0].Id);
    EXPECT_EQ(Store().GetString(M::GetKeyCardSelected(0, 1)), "yes");
    EXPECT_EQ(Store().GetString(M::GetKeyCardQuestion(0, 1), "<absent>"), "");
    for (int a = 0; a < 5; ++a) EXPECT_EQ(Store().GetString(M::GetKeyCardAnswer(0, 1, a), "<absent>"), "");
    EXPECT_EQ(group.Cards[1].Answers.size(), 5u);

    EXPECT_EQ(manager.AddNewGroup(), 1);
    EXPECT_EQ(Store().GetInt(M::GetKeyNumGroups()), 2);
    EXPECT_NE(manager.Groups[1].Id, groupId);
}

TEST_F(UserCardStorageTest, UpdatesWriteTheirRoutes) {
    M manager;
    AddUserGroup(manager, "Old", {{"Q?", {"a", "b"}}});
    UserCardGroupInfo& group = manager.Groups[0];
    group.UpdateTitle(manager, 0, "Friends");
    group.UpdateSelected(manager, 0, false);
    group.Cards[0].UpdateQuestion(manager, 0, 0, "Who?");
    group.Cards[0].UpdateAnswer(manager, 0, 0, 4, "Last");
    // Answer positions run from 0 to 4. Both 5 and -1 must be ignored, in the store and in the
    // Answers list compared below.
    group.Cards[0].UpdateAnswer(manager, 0, 0, 5, "Out of range");
    group.Cards[0].UpdateAnswer(manager, 0, 0, -1, "Out of range");
    group.Cards[0].UpdateSelected(manager, 0, 0, false);
    EXPECT_EQ(Store().GetString(M::GetKeyGroupTitle(0)), "Friends");
    EXPECT_EQ(Store().GetString(M::GetKeyGroupSelected(0)), "no");
    EXPECT_EQ(Store().GetString(M::GetKeyCardQuestion(0, 0)), "Who?");
    EXPECT_EQ(Store().GetString(M::GetKeyCardAnswer(0, 0, 4)), "Last");
    EXPECT_FALSE(Store().HasKey(M::GetKeyCardAnswer(0, 0, 5)));
    EXPECT_EQ(Store().GetString(M::GetKeyCardSelected(0, 0)), "no");
    // The group was added with two answers, and the list is nevertheless five long: unused places
    // hold empty strings, so "Last" lands at position 4 with two gaps before it.
    EXPECT_EQ(group.Cards[0].Answers, (Strings{"a", "b", "", "", "Last"}));
    // Gaps are not counted: "a", "b" and "Last" make 3.
    EXPECT_EQ(group.Cards[0].GetNumberOfNonEmptyAnswers(), 3);
}

TEST_F(UserCardStorageTest, EverythingSurvivesARestart) {
    M manager;
    // The title contains the separator used in routes, and the second group has text outside ASCII
    // and gaps between answers. All of it has to come back unchanged.
    AddUserGroup(manager, "Friends / family",
                 {{"Who is late?", {"@@", "Nobody", "", "", ""}}, {"Beach?", {"Yes", "No"}}});
    AddUserGroup(manager, "Ünïcødé 🎉", {{"Q?", {"a", "", "", "", "e"}}});
    // One group and one card are switched off so that both values of the flag make the round trip,
    // not just the "yes" given to new entries.
    manager.Groups[1].UpdateSelected(manager, 1, false);
    manager.Groups[0].Cards[1].UpdateSelected(manager, 0, 1, false);

    // Nothing is flushed here: the new manager reads the same store object, so this covers the
    // routes and their reading, not the file on disk.
    M restarted;
    restarted.LoadGroups();
    ASSERT_EQ(restarted.Groups.size(), 2u);
    for (int g = 0; g < 2; ++g) {
        const UserCardGroupInfo& a = manager.Groups[g];
        const UserCardGroupInfo& b = restarted.Groups[g];
        EXPECT_EQ(b.Title, a.Title);
        EXPECT_EQ(b.Id, a.Id);
        EXPECT_EQ(b.Selected, a.Selected);
        ASSERT_EQ(b.Cards.size(), a.Cards.size());
        for (std::size_t c = 0; c < a.Cards.size(); ++c) {
            EXPECT_EQ(b.Cards[c].Question, a.Cards[c].Question);
            EXPECT_EQ(b.Cards[c].Answers, a.Cards[c].Answers);
            EXPECT_EQ(b.Cards[c].Id, a.Cards[c].Id);
            EXPECT_EQ(b.Cards[c].Selected, a.Cards[c].Selected);
        }
    }
    // Two cards in the first group and one in the second give 3. Of the first group's two, the
    // second was deselected, which leaves 1 selected.
    EXPECT_EQ(restarted.GetTotalNumberOfUserCards(), 3);
    EXPECT_EQ(restarted.Groups[0].GetNumberOfSelectedCards(), 1);
}

// The comparison neither folds case nor trims blanks, so "Yes" and " yes" both read as false. The
// same text is stored for the group and its card, which checks both readers in one pass.
TEST_F(UserCardStorageTest, SelectedReadsTrueOnlyForExactlyYes) {
    struct Case {
        const char* stored;
        bool selected;
    };
    for (const Case& c : {Case{"yes", true}, Case{"YES", false}, Case{"Yes", false}, Case{"no", false},
                          Case{"", false}, Case{" yes", false}, Case{"true", false}}) {
        // Each case starts from an empty store, so a flag from the case before cannot decide the
        // result.
        Store().ResetForTesting();
        Store().SetInt(M::GetKeyNumGroups(), 1);
        StoreGroup(0, "group_a", 1, c.stored);
        StoreCard(0, 0, "card_a", "Q?", {"a", "b"}, c.stored);
        M manager;
        manager.LoadGroups();
        ASSERT_EQ(manager.Groups.size(), 1u);
        EXPECT_EQ(manager.Groups[0].Selected, c.selected) << c.stored;
        ASSERT_EQ(manager.Groups[0].Cards.size(), 1u);
        EXPECT_EQ(manager.Groups[0].Cards[0].Selected, c.selected) << c.stored;
    }
}

TEST_F(UserCardStorageTest, DeletingTheMiddleCardMovesTheLastOneDown) {
    M manager;
    // The card that will move has a filled fifth answer, and its flag is switched off below. A
    // move that copied only the first answers, or wrote default flags, would be caught.
    AddUserGroup(manager, "G", {{"Q0?", {"a", "b"}}, {"Q1?", {"c", "d"}}, {"Q2?", {"e", "f", "", "", "j"}}});
    manager.Groups[0].Cards[2].UpdateSelected(manager, 0, 2, false);
    // Taken before the deletion, since position 2 no longer exists afterwards.
    const std::string lastId = manager.Groups[0].Cards[2].Id;
    manager.Groups[0].DeleteCard(manager, 0, 1);

    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(0)), 2);
    EXPECT_EQ(Store().GetString(M::GetKeyCardQuestion(0, 1)), "Q2?");
    EXPECT_EQ(Store().GetString(M::GetKeyCardId(0, 1)), lastId);
    EXPECT_EQ(Store().GetString(M::GetKeyCardSelected(0, 1)), "no");
    const Strings answers = {"e", "f", "", "", "j"};
    for (int a = 0; a < 5; ++a) EXPECT_EQ(Store().GetString(M::GetKeyCardAnswer(0, 1, a)), answers[a]);
    // The vacated position must lose its routes as well as fall outside the count; otherwise old
    // data would remain under it.
    EXPECT_FALSE(AnyRouteOfCard(0, 2));
    ASSERT_EQ(manager.Groups[0].Cards.size(), 2u);
    EXPECT_EQ(manager.Groups[0].Cards[1].Id, lastId);
    EXPECT_EQ(manager.Groups[0].Cards[0].Question, "Q0?");
}

TEST_F(UserCardStorageTest, DeletingTheOnlyOrLastCard) {
    M manager;
    AddUserGroup(manager, "G", {{"Q0?", {"a", "b"}}, {"Q1?", {"c", "d"}}});
    // Deleting the last position needs no move, so this checks plain removal and the count going
    // from 2 to 1 to 0.
    manager.Groups[0].DeleteCard(manager, 0, 1);
    EXPECT_FALSE(AnyRouteOfCard(0, 1));
    manager.Groups[0].DeleteCard(manager, 0, 0);
    EXPECT_FALSE(AnyRouteOfCard(0, 0));
    // The count stays stored as 0 when the last card goes; the -1 default would reveal a removed
    // route.
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(0), -1), 0);
    EXPECT_TRUE(manager.Groups[0].Cards.empty());
    manager.Groups[0].DeleteCard(manager, 0, 0);  // nothing left: ignored
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(0), -1), 0);
}

TEST_F(UserCardStorageTest, DeletingGroupZeroMovesTheNextGroupWithItsCards) {
    M manager;
    // The group being deleted has three cards and the one taking its place has two, so overwriting
    // alone would leave a card behind. "D?" in turn has one more filled answer than the card it
    // replaces.
    AddUserGroup(manager, "First", {{"A?", {"a", "b"}}, {"B?", {"a", "b"}}, {"C?", {"a", "b"}}});
    AddUserGroup(manager, "Second", {{"D?", {"d", "e", "f"}}, {"E?", {"g", "h"}}});
    manager.Groups[1].UpdateSelected(manager, 1, false);
    // A copy, not a reference: DeleteGroup rearranges Groups, and the old values are needed for
    // comparison afterwards.
    const UserCardGroupInfo second = manager.Groups[1];

    manager.DeleteGroup(0);
    EXPECT_EQ(Store().GetInt(M::GetKeyNumGroups()), 1);
    EXPECT_EQ(Store().GetString(M::GetKeyGroupTitle(0)), "Second");
    EXPECT_EQ(Store().GetString(M::GetKeyGroupId(0)), second.Id);
    EXPECT_EQ(Store().GetString(M::GetKeyGroupSelected(0)), "no");
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(0)), 2);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(Store().GetString(M::GetKeyCardQuestion(0, c)), second.Cards[c].Question);
        EXPECT_EQ(Store().GetString(M::GetKeyCardId(0, c)), second.Cards[c].Id);
        for (int a = 0; a < 5; ++a)
            EXPECT_EQ(Store().GetString(M::GetKeyCardAnswer(0, c, a)), second.Cards[c].Answers[a]);
    }
    // The first group's third card had no counterpart in the second group.
    EXPECT_FALSE(AnyRouteOfCard(0, 2));
    EXPECT_FALSE(AnyRouteOfGroup(1));
    ASSERT_EQ(manager.Groups.size(), 1u);
    EXPECT_EQ(manager.Groups[0].Id, second.Id);

    // Now the deleted group is the only one, so nothing moves into its place, and the count must
    // remain stored as 0.
    manager.DeleteGroup(0);
    EXPECT_EQ(Store().GetInt(M::GetKeyNumGroups(), -1), 0);
    EXPECT_FALSE(AnyRouteOfGroup(0));
}

TEST_F(UserCardStorageTest, SavingWhatIsStoredChangesNothingAndWrongTypesAreRewritten) {
    M manager;
    AddUserGroup(manager, "G", {{"Q?", {"a", "", "", "", ""}}});
    // Clears the pending state left by adding the group, so that the check after Save shows what
    // Save itself wrote.
    ASSERT_TRUE(Store().Flush());
    manager.Groups[0].Save(manager, 0);
    EXPECT_FALSE(Store().HasPendingChanges());

    // A route of the other type, or a missing one, is written even when its
    // read default happens to equal the value.
    Store().SetInt(M::GetKeyCardAnswer(0, 0, 1), 7);
    Store().DeleteKey(M::GetKeyCardAnswer(0, 0, 2));
    // The count is now text that reads as the right number. Save must still replace it with an
    // integer.
    Store().SetString(M::GetKeyGroupNumCards(0), "1");
    manager.Groups[0].Save(manager, 0);
    // The default would come back if the integer 7 were still stored here, so an empty result
    // proves that text was written.
    EXPECT_EQ(Store().GetString(M::GetKeyCardAnswer(0, 0, 1), "<not text>"), "");
    EXPECT_EQ(Store().GetString(M::GetKeyCardAnswer(0, 0, 2), "<absent>"), "");
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(0), -1), 1);
}

TEST_F(UserCardStorageTest, RenumberingLandsOnDiskInOneFlush) {
    // The process id keeps test runs that happen at the same time out of each other's directory.
    // Removing the directory first clears what an earlier process with the same id may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zelvi-usercards-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(Store().Open(dir.string()));
    std::vector<std::string> ids;
    {
        M manager;
        for (int g = 0; g < 5; ++g) {
            AddUserGroup(manager, "G" + std::to_string(g), {{"A?", {"a", "b"}}, {"B?", {"c", "d"}}});
            ids.push_back(manager.Groups[g].Id);
        }
        // Puts all five groups on disk first. The deletion then forms a batch of its own, and a
        // single Flush must carry the whole renumbering.
        ASSERT_TRUE(Store().Flush());
        manager.DeleteGroup(0);
        EXPECT_TRUE(Store().HasPendingChanges());
        ASSERT_TRUE(Store().Flush());
        EXPECT_FALSE(Store().HasPendingChanges());
    }
    // The store is closed and emptied before it is opened again, so the groups loaded next have to
    // come from the files.
    Store().Close();
    Store().ResetForTesting();
    ASSERT_TRUE(Store().Open(dir.string()));
    M reloaded;
    reloaded.LoadGroups();
    ASSERT_EQ(reloaded.Groups.size(), 4u);
    for (int g = 0; g < 4; ++g) {
        // Groups keep their order and each moves down by one: position 0 now holds ids[1] and the
        // title "G1", position 3 holds ids[4] and "G4".
        EXPECT_EQ(reloaded.Groups[g].Id, ids[g + 1]);
        EXPECT_EQ(reloaded.Groups[g].Title, "G" + std::to_string(g + 1));
        EXPECT_EQ(reloaded.Groups[g].Cards.size(), 2u);
    }
    EXPECT_FALSE(AnyRouteOfGroup(4));
    Store().Close();
    Store().ResetForTesting();
    std::filesystem::remove_all(dir);
}

// A last card with a blank question, or with a single filled answer, counts as incomplete. One
// load removes at most one such card over all groups, so clearing two of them takes two loads.
TEST_F(UserCardStorageTest, IncompleteLastCardIsDroppedOnePerLoad) {
    Store().SetInt(M::GetKeyNumGroups(), 3);
    StoreValidGroup(0, 2);
    StoreValidGroup(1, 2);
    // All five answers are passed so that the "yes" and "no" of the valid card stored here before
    // are overwritten. A question made only of spaces counts as blank.
    StoreCard(1, 1, "card_1_1", "   ", {"", "", "", "", ""});  // an edit that never got a question
    StoreValidGroup(2, 1);
    StoreCard(2, 0, "card_2_0", "Only one answer?", {"a", "", "", "", ""});

    // The search stops after group 1, whose card is removed, so group 2 still shows its incomplete
    // card.
    M first;
    first.LoadGroups();
    ASSERT_EQ(first.Groups.size(), 3u);
    EXPECT_EQ(first.Groups[0].Cards.size(), 2u);
    EXPECT_EQ(first.Groups[1].Cards.size(), 1u);
    EXPECT_EQ(first.Groups[2].Cards.size(), 1u) << "one card per load";
    // This is a case where loading does write: the card's routes are removed and the stored count
    // drops from 2 to 1.
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(1)), 1);
    EXPECT_FALSE(AnyRouteOfCard(1, 1));

    M second;
    second.LoadGroups();
    EXPECT_EQ(second.Groups[2].Cards.size(), 0u);
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(2), -1), 0);

    // A third load finds only complete last cards and must leave them alone: 2 + 1 + 0 = 3.
    M third;
    third.LoadGroups();
    EXPECT_EQ(third.GetTotalNumberOfUserCards(), 3);
}

// A card is skipped when its identifier was already used in an earlier group, while repeats within
// one group are kept. Skipping affects only the loaded list, so memory and store differ
// afterwards: Cards[1] of group 1 comes from stored position 2.
TEST_F(UserCardStorageTest, RepeatedIdentifierOfAnEarlierGroupIsSkippedButKept) {
    Store().SetInt(M::GetKeyNumGroups(), 2);
    StoreValidGroup(0, 2);
    StoreValidGroup(1, 3);
    StoreCard(1, 1, "card_0_0", "Copy?", {"a", "b"});  // same id as group 0's first card
    StoreCard(1, 2, "card_1_0", "Twin?", {"a", "b"});  // repeats inside its own group: kept

    M manager;
    manager.LoadGroups();
    ASSERT_EQ(manager.Groups.size(), 2u);
    ASSERT_EQ(manager.Groups[1].Cards.size(), 2u);
    EXPECT_EQ(manager.Groups[1].Cards[0].Id, "card_1_0");
    EXPECT_EQ(manager.Groups[1].Cards[1].Question, "Twin?");
    // The lookup must lead to the card of the earlier group, not to the copy with the same
    // identifier.
    EXPECT_EQ(manager.FindCardWithId("card_0_0")->Question, "Question 0?");
    // The skipped card stays stored.
    EXPECT_EQ(Store().GetString(M::GetKeyCardQuestion(1, 1)), "Copy?");
    EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(1)), 3);
}

// After loading, group 1 has one card in memory but two in the store. Deletion that walked only
// the in-memory list would leave the skipped card's routes behind.
TEST_F(UserCardStorageTest, RemovingAGroupAlsoRemovesCardsSkippedAtLoad) {
    Store().SetInt(M::GetKeyNumGroups(), 2);
    StoreValidGroup(0, 1);
    StoreValidGroup(1, 2);
    StoreCard(1, 1, "card_0_0", "Copy?", {"a", "b"});
    M manager;
    manager.LoadGroups();
    ASSERT_EQ(manager.Groups[1].Cards.size(), 1u);
    manager.DeleteGroup(1);
    EXPECT_FALSE(AnyRouteOfGroup(1));
    EXPECT_EQ(Store().GetInt(M::GetKeyNumGroups()), 1);
}

TEST_F(UserCardStorageTest, DamagedCountsLoadWhatIsReallyThere) {
    struct Case {
        const char* name;
        // The count written to the store, which need not match realGroups, the number of groups
        // actually stored.
        int numGroups;
        int realGroups;
        int numCards;  // stored count of every real group
        int realCards;
        // For a count that is far too large this equals realGroups; for a negative one it is 0.
        std::size_t expectedGroups;
        std::size_t expectedCards;  // per group
    };
    // A huge count must neither be believed nor walked to its end: 2'000'000'000 with three stored
    // groups gives three. A slightly large one is believed: 5 with three stored gives five, the
    // last two being defaults. Negative counts read as an empty list, even though entries are
    // stored.
    const std::vector<Case> cases = {
        {"huge group count", 2'000'000'000, 3, 2, 2, 3, 2},
        {"int max group count", INT_MAX, 2, 2, 2, 2, 2},
        {"huge card count", 2, 2, 2'000'000'000, 4, 2, 4},
        {"negative group count", -5, 2, 2, 2, 0, 0},
        {"most negative group count", INT_MIN, 2, 2, 2, 0, 0},
        {"negative card count", 2, 2, -1, 3, 2, 0},
        {"count a little too large keeps default groups", 5, 3, 1, 1, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().ResetForTesting();
        Store().SetInt(M::GetKeyNumGroups(), c.numGroups);
        for (int g = 0; g < c.realGroups; ++g) {
            StoreValidGroup(g, c.realCards);
            // Replaces the correct count that StoreValidGroup has just written.
            Store().SetInt(M::GetKeyGroupNumCards(g), c.numCards);
        }
        // Without this flush the setup itself would count as pending, and the check after loading
        // could not tell whether reading wrote something.
        ASSERT_TRUE(Store().Flush());
        M manager;
        manager.LoadGroups();
        EXPECT_FALSE(Store().HasPendingChanges()) << "reading writes nothing";
        ASSERT_EQ(manager.Groups.size(), c.expectedGroups);
        // Both bounds are needed: negative counts load no groups, while the last case loads more
        // than were stored.
        for (std::size_t g = 0; g < manager.Groups.size() && g < static_cast<std::size_t>(c.realGroups);
             ++g) {
            EXPECT_EQ(manager.Groups[g].Cards.size(), c.expectedCards) << g;
            EXPECT_EQ(manager.Groups[g].Id, "group_" + std::to_string(g));
        }
        // Runs only for the last case, where groups 3 and 4 were counted but never stored and
        // therefore have no identifier and no cards.
        for (std::size_t g = c.realGroups; g < manager.Groups.size(); ++g) {
            EXPECT_EQ(manager.Groups[g].Id, "");
            EXPECT_TRUE(manager.Groups[g].Cards.empty());
        }
        // Nothing stored was deleted or rewritten by reading it.
        EXPECT_EQ(Store().GetInt(M::GetKeyNumGroups()), c.numGroups);
        for (int g = 0; g < c.realGroups; ++g) {
            EXPECT_EQ(Store().GetInt(M::GetKeyGroupNumCards(g)), c.numCards);
            for (int k = 0; k < c.realCards; ++k) EXPECT_TRUE(AnyRouteOfCard(g, k));
        }
    }
}

// A count kept as text must not make the list look empty. Numeric text, with blanks or a plus
// sign, and text that is no number at all must both lead to the three groups and two cards really
// stored.
TEST_F(UserCardStorageTest, CountsStoredAsTextAreStillRead) {
    struct Case {
        const char* groups;
        const char* cards;
    };
    for (const Case& c : {Case{"3", "2"}, Case{" 3 ", "+2"}, Case{"junk", "junk"}, Case{"", ""}}) {
        SCOPED_TRACE(c.groups);
        Store().ResetForTesting();
        for (int g = 0; g < 3; ++g) StoreValidGroup(g, 2);
        Store().SetString(M::GetKeyNumGroups(), c.groups);
        // Only group 1 gets a text count; its neighbours keep integers, so both kinds are read in
        // the same load.
        Store().SetString(M::GetKeyGroupNumCards(1), c.cards);
        M manager;
        manager.LoadGroups();
        ASSERT_EQ(manager.Groups.size(), 3u);
        EXPECT_EQ(manager.Groups[1].Cards.size(), 2u);
        // A new group goes after the ones read, not over the first.
        EXPECT_EQ(manager.AddNewGroup(), 3);
        // Had the count been taken as 0, the new group would have been written to position 0 and
        // replaced this identifier.
        EXPECT_EQ(Store().GetString(M::GetKeyGroupId(0)), "group_0");
    }
}

// Groups 1 and 2 are counted but not stored. They must load as empty entries instead of being
// closed up, because a group's position in the list is also its position in the routes.
TEST_F(UserCardStorageTest, ShortGapsInsideTheStoredListReadAsDefaults) {
    Store().SetInt(M::GetKeyNumGroups(), 4);
    StoreValidGroup(0, 1);
    StoreValidGroup(3, 3);
    // Card 1 of group 3 is missing entirely.
    UserCardInfo().Remove(M(), 3, 1);
    M manager;
    manager.LoadGroups();
    ASSERT_EQ(manager.Groups.size(), 4u);
    EXPECT_EQ(manager.Groups[1].Id, "");
    EXPECT_EQ(manager.Groups[3].Id, "group_3");
    ASSERT_EQ(manager.Groups[3].Cards.size(), 3u);
    // The missing card is kept as a default one, although it has no question: it is not the last
    // card of its group, and removing it would shift card 2.
    EXPECT_EQ(manager.Groups[3].Cards[1].Question, "");
    EXPECT_EQ(manager.Groups[3].Cards[2].Id, "card_3_2");
}

TEST_F(UserCardStorageTest, LookupsAndSelection) {
    M manager;
    AddUserGroup(manager, "A", {{"Q?", {"a", "b"}}, {"R?", {"a", "b"}}});
    AddUserGroup(manager, "B", {{"S?", {"a", "b"}}});
    manager.Groups[0].Cards[1].UpdateSelected(manager, 0, 1, false);
    EXPECT_EQ(manager.GetTotalNumberOfUserCards(), 3);
    EXPECT_TRUE(manager.ExistsGroupWithId(manager.Groups[1].Id));
    EXPECT_FALSE(manager.ExistsGroupWithId("group_nope"));
    const std::string id = manager.Groups[1].Cards[0].Id;
    // Asserted first because the next line dereferences the result, and an unknown identifier
    // yields null.
    ASSERT_NE(manager.FindCardWithId(id), nullptr);
    EXPECT_EQ(manager.FindCardWithId(id)->Question, "S?");
    EXPECT_TRUE(manager.ExistsCardWithId(id));
    EXPECT_FALSE(manager.Groups[0].ExistsCardWithId(id));
    EXPECT_TRUE(manager.Groups[1].ExistsCardWithId(id));
    EXPECT_EQ(manager.FindCardWithId("card_nope"), nullptr);

    // Has to update the stored flags along with those in memory, or the groups would be selected
    // again after a restart.
    manager.DeselectAllUserCardGroups();
    for (int g = 0; g < 2; ++g) {
        EXPECT_FALSE(manager.Groups[g].Selected);
        EXPECT_EQ(Store().GetString(M::GetKeyGroupSelected(g)), "no");
    }
    // The cards keep their own flags.
    EXPECT_EQ(manager.Groups[0].GetNumberOfSelectedCards(), 1);
    EXPECT_EQ(manager.Groups[1].GetNumberOfSelectedCards(), 1);
}

TEST(UserCardIdentifierTest, FreshIdentifiersAreDistinctLowerCaseHex) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = M::NewIdentifier(UserCardInfo::CARD_PREFIX);
        ASSERT_TRUE(IsIdentifier(id, "card_")) << id;
        // insert reports false in second when the identifier is already in the set, so one repeat
        // among the 1000 fails the test.
        EXPECT_TRUE(seen.insert(id).second);
    }
    EXPECT_TRUE(IsIdentifier(M::NewIdentifier(UserCardGroupInfo::GROUP_PREFIX), "group_"));
    // Tests the checker itself: the length of 32 digits is right, and the capital letters alone
    // must cause the refusal.
    EXPECT_FALSE(IsIdentifier("card_0123456789ABCDEF0123456789abcdef", "card_"));
}

}  // namespace
}  // namespace zelvi
