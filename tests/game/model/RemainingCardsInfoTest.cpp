/*
 * Checks the rotation, the shuffled list of card identifiers that matches are dealt from. An
 * extraction takes identifiers out and stores the rest under one preference key; when too few are
 * left, the rotation is first refilled from the selected cards. Loading filters the stored text
 * against a repository, so the repository has to be filled before a load or an extraction. The
 * tests hold the rotation in memory against the stored text to show when the two agree and when
 * they may differ.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/model/RemainingCardsInfo.h"
#include "tests/game/model/TestGameState.h"

namespace zelvi {
namespace {

using testing::AddUserGroup;
using testing::TestGameState;

constexpr const char* ROUTE = "misc/remainingcardsinfo";

// Joined gives an empty string for no cards, so the fallback text tells a deleted key from a
// stored empty rotation.
std::string Stored() {
    return engine::PreferenceStore::Instance().GetString(ROUTE, "<absent>");
}

// Builds the stored form of a rotation, with commas between identifiers and none at the end, for
// comparison with Stored().
std::string Joined(const std::vector<CardId>& ids) {
    std::string text;
    for (const CardId& id : ids) text += (text.empty() ? "" : ",") + id.GetValue();
    return text;
}

class RotationTest : public ::testing::Test {
protected:
    // Starts from an empty repository, so the cards are Stock/0 to Stock/(n-1) whatever an earlier
    // fill held. The rotation itself is not touched.
    void Fill(int numStockCards) {
        std::string text;
        for (int i = 0; i < numStockCards; ++i) text += "T" + std::to_string(i) + "\ta\tb\n";
        state.repository = Repository();
        state.repository.RegisterStockSetText(text, "test");
    }

    TestGameState state;
};

TEST_F(RotationTest, CardsDoNotRepeatUntilTheRotationIsRefilled) {
    Fill(137);
    engine::Random::InitState(3);
    std::set<std::string> dealt;
    // Eleven matches of 12 take 132 of the 137 cards, so no refill happens inside the loop and
    // each insert must find a new identifier.
    for (int match = 0; match < 11; ++match) {
        std::vector<CardId> ids = state.rotation.ExtractNextCardIds(12);
        ASSERT_EQ(ids.size(), 12u);
        for (const CardId& id : ids) EXPECT_TRUE(dealt.insert(id.GetValue()).second) << id.GetValue();
        EXPECT_EQ(state.rotation.GetNumberOfCards(), 137 - 12 * (match + 1));
        // Stored after every extraction, so the next start goes on from here.
        EXPECT_EQ(Stored(), Joined(state.rotation.GetCardIds()));
    }
    EXPECT_EQ(dealt.size(), 132u);
    const std::vector<CardId> leftover = state.rotation.GetCardIds();
    ASSERT_EQ(leftover.size(), 5u);

    // The twelfth match finds 5 left: a fresh shuffle of all 137, leftovers dropped.
    std::vector<CardId> ids = state.rotation.ExtractNextCardIds(12);
    ASSERT_EQ(ids.size(), 12u);
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 125);
    std::set<std::string> all;
    for (const CardId& id : ids) all.insert(id.GetValue());
    for (const CardId& id : state.rotation.GetCardIds()) all.insert(id.GetValue());
    // The 12 dealt and the 125 kept together name all 137 cards, so the refill neither lost nor
    // repeated one.
    EXPECT_EQ(all.size(), 137u);
}

TEST_F(RotationTest, ResetShufflesEverySelectedCardAndStoresIt) {
    Fill(10);
    engine::Random::InitState(9);
    state.rotation.Reset();
    const std::vector<CardId>& ids = state.rotation.GetCardIds();
    ASSERT_EQ(ids.size(), 10u);
    // A cyclic shuffle: no card stays in its repository position.
    for (int i = 0; i < 10; ++i) EXPECT_NE(ids[i], CardId::CreateStock(i));
    EXPECT_EQ(Stored(), Joined(ids));
}

TEST_F(RotationTest, ExtractionThatCannotBeSatisfiedGivesNothing) {
    Fill(10);
    // Even a full refill gives 10 cards, and the answer is then empty, not the 10 that exist.
    std::vector<CardId> ids = state.rotation.ExtractNextCardIds(12);
    EXPECT_TRUE(ids.empty());
    // The rotation stays as the reset left it.
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 10);
    EXPECT_EQ(Stored(), Joined(state.rotation.GetCardIds()));
    EXPECT_TRUE(state.rotation.ExtractNextCardIds(0).empty());
    EXPECT_TRUE(state.rotation.ExtractNextCardIds(-5).empty());
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 10);
}

TEST_F(RotationTest, OnlyTheSelectedCardsAreDealt) {
    Fill(5);
    const int g = AddUserGroup(state.groups, "G", {{"Q?", {"a", "b"}}, {"R?", {"a", "b"}}});
    state.repository.RegisterSelectedUserCards();
    // With this switch off, the five registered stock cards must stay out of the reset.
    state.stockCardsSelected = false;
    state.rotation.Reset();
    std::set<std::string> ids;
    for (const CardId& id : state.rotation.GetCardIds()) ids.insert(id.GetValue());
    EXPECT_EQ(ids, (std::set<std::string>{"User/" + state.groups.Groups[g].Cards[0].Id,
                                          "User/" + state.groups.Groups[g].Cards[1].Id}));
}

TEST_F(RotationTest, LoadKeepsOnlyIdentifiersTheRepositoryKnows) {
    Fill(137);
    engine::PreferenceStore::Instance().SetString(
        ROUTE, "Stock/4,Stock/500,,User/card_gone,Stock/0,stock/1,Stock/136");
    // Four entries go: position 500 is past the last card, 136; one is empty; the user card is not
    // registered; and lower-case stock/1 does not match. The others keep their stored order.
    state.rotation.LoadFromPreferences(state.repository);
    EXPECT_EQ(Joined(state.rotation.GetCardIds()), "Stock/4,Stock/0,Stock/136");
    // Loading does not write: the dropped identifiers stay stored until the next save.
    EXPECT_EQ(Stored(), "Stock/4,Stock/500,,User/card_gone,Stock/0,stock/1,Stock/136");
}

// The game never stores a card twice in the rotation; a damaged value that
// does would deal that card several times in one match.
TEST_F(RotationTest, AnIdentifierStoredMoreThanOnceLoadsOnce) {
    Fill(137);
    engine::PreferenceStore::Instance().SetString(ROUTE, "Stock/4,Stock/4,Stock/0,Stock/4,Stock/0,Stock/9");
    // The first place of an identifier counts: 4, 4, 0, 4, 0, 9 becomes 4, 0, 9.
    state.rotation.LoadFromPreferences(state.repository);
    EXPECT_EQ(Joined(state.rotation.GetCardIds()), "Stock/4,Stock/0,Stock/9");
}

TEST_F(RotationTest, EmptyOrAbsentValueLoadsAnEmptyRotation) {
    Fill(20);
    // A lone comma splits into empty pieces, which name no card.
    for (const char* value : {"", ","}) {
        engine::PreferenceStore::Instance().SetString(ROUTE, value);
        state.rotation.LoadFromPreferences(state.repository);
        EXPECT_EQ(state.rotation.GetNumberOfCards(), 0);
    }
    engine::PreferenceStore::Instance().DeleteKey(ROUTE);
    state.rotation.LoadFromPreferences(state.repository);
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 0);
    // The first extraction refills.
    EXPECT_EQ(state.rotation.ExtractNextCardIds(6).size(), 6u);
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 14);
}

TEST_F(RotationTest, StoredRotationSurvivesARestart) {
    Fill(30);
    state.rotation.ExtractNextCardIds(7);
    const std::string before = Joined(state.rotation.GetCardIds());
    // A second object stands for the next start: it gets the 30 - 7 = 23 cards from the preference
    // store, not from state.rotation.
    RemainingCardsInfo restarted;
    restarted.LoadFromPreferences(state.repository);
    EXPECT_EQ(Joined(restarted.GetCardIds()), before);
    EXPECT_EQ(restarted.GetNumberOfCards(), 23);
}

TEST_F(RotationTest, ClearDeletesOnlyTheStoredValue) {
    Fill(30);
    state.rotation.Reset();
    // Clear works on the key alone, so the rotation in memory keeps its 30 cards and the next
    // extraction writes the remaining 27 back.
    RemainingCardsInfo::Clear();
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey(ROUTE));
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 30);
    state.rotation.ExtractNextCardIds(3);
    EXPECT_EQ(Stored(), Joined(state.rotation.GetCardIds()));
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 27);
}

TEST_F(RotationTest, HugeStoredValueLoadsBounded) {
    Fill(137);
    // 10 MB of identifiers, nearly all repeats of real ones.
    std::string value;
    // The loop can pass 10 MB by less than one piece, at most 10 characters as in Stock/199 and
    // its comma, so 16 spare bytes avoid a reallocation.
    value.reserve(10 * 1024 * 1024 + 16);
    for (int i = 0; value.size() < 10 * 1024 * 1024; ++i) {
        // Positions 137 to 199 name no card, and the others come round again every 200 entries, so
        // loading meets unknown and repeated identifiers alike.
        value += "Stock/" + std::to_string(i % 200) + ",";
    }
    engine::PreferenceStore::Instance().SetString(ROUTE, value);
    state.rotation.LoadFromPreferences(state.repository);
    // No rotation holds more identifiers than there are cards to name.
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 137);
    EXPECT_EQ(state.rotation.GetCardIds().front(), CardId::CreateStock(0));
    // The stored value is not rewritten by loading.
    EXPECT_EQ(Stored().size(), value.size());

    // And one of garbage only loads nothing.
    engine::PreferenceStore::Instance().SetString(ROUTE, std::string(10 * 1024 * 1024, 'x'));
    state.rotation.LoadFromPreferences(state.repository);
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 0);
}

}  // namespace
}  // namespace zelvi
