/*
 * Checks the path from set text to the deck of a match. Text is parsed into stock cards whose
 * identifiers are their positions, the selected user cards are appended after them, and GetDeck
 * turns identifiers taken from the rotation into cards. Several deck tests load a stored rotation
 * against one repository and then ask another for the deck, which is how identifiers that name
 * nothing get into it. Repository, rotation, settings and user groups meet in one TestGameState,
 * so the order of filling, storing, loading and asking matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/resources/EmbeddedFiles.h"
#include "game/model/Deck.h"
#include "game/model/Repository.h"
#include "game/text/QuorvelLanguage.h"
#include "tests/game/model/TestGameState.h"

namespace zelvi {
namespace {

using Strings = std::vector<std::string>;
using testing::AddUserGroup;
using testing::LogCapture;
using testing::TestGameState;

// Lines of a set file that hold a card.
int CardLinesOf(std::string_view code) {
    // The lines are counted here without the parser, which gives the test an independent number to
    // hold against the repository.
    std::string_view text = engine::GetEmbeddedFile(Repository::StockSetPath(code));
    int lines = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // Without a further newline, end is npos and substr gives the whole rest, so a last line
        // without a line end is counted before the loop breaks.
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line != "\r") ++lines;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> IdsOf(const std::vector<Card>& cards) {
    std::vector<std::string> ids;
    for (const Card& card : cards) ids.push_back(card.GetId().GetValue());
    return ids;
}

TEST(RepositoryTest, EveryLanguagePlaysItsOwnSetOrTheEnglishOne) {
    struct Case {
        QuorvelLanguage language;
        const char* set;
    };
    const std::vector<Case> cases = {
        {QuorvelLanguage::English, "en"},
        {QuorvelLanguage::Spanish, "es"},
        {QuorvelLanguage::Portuguese, "pt"},
        {QuorvelLanguage::Ukrainian, "uk"},
        {QuorvelLanguage::French, "fr"},
        {QuorvelLanguage::Turkish, "tr"},
        {QuorvelLanguage::Polish, "pl"},
        {QuorvelLanguage::Italian, "it"},
        {QuorvelLanguage::Russian, "ru"},
        {QuorvelLanguage::German, "en"},
        {QuorvelLanguage::Latvian, "en"},
        {QuorvelLanguage::Unknown, "en"},
        {QuorvelLanguage::SimplifiedChinese, "en"},
    };
    TestGameState state;
    LogCapture quiet;  // sets the writers have not delivered yet log their absence
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(Repository::StockSetCode(c.language), c.set);
        // One repository serves all the languages in turn, so each call must drop the cards of the
        // one before, or the totals and positions below would be off.
        state.repository.Initialize(c.language);
        const int expected = CardLinesOf(c.set);
        EXPECT_EQ(state.repository.GetTotalNumberOfStockCards(), expected);
        EXPECT_EQ(state.repository.GetTotalNumberOfCards(), expected);
        // Positions run without gaps from 0.
        int position = 0;
        for (const Card& card : state.repository.GetStockCards()) {
            EXPECT_EQ(card.GetId(), CardId::CreateStock(position++));
        }
        // Catches a list that is too short, which the loop alone would let pass.
        EXPECT_EQ(position, expected);
    }
}

TEST(RepositoryTest, EnglishSetStartsWithTheDesertIsland) {
    TestGameState state;
    state.repository.Initialize(QuorvelLanguage::English);
    // Ends the test on an empty set, where GetCards()[0] would read past the end.
    ASSERT_GT(state.repository.GetTotalNumberOfStockCards(), 0);
    const Card& first = state.repository.GetCards()[0];
    EXPECT_EQ(first.GetTitle(), "What would I take to a desert island?");
    ASSERT_EQ(first.GetChoices().size(), 5u);
    EXPECT_NE(first.GetChoices()[4].find("@@"), std::string::npos);
}

TEST(RepositoryTest, SetTextParsing) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, Strings>> cards;
    };
    // The first field of a line is the title and the others are choices. In "T1\ta\t\tb\t\n" the
    // choices are a, empty, b and empty, and the two empty ones go. A line with a title alone
    // still takes a position, so the T2 after it is Stock/1 and not Stock/0.
    const std::vector<Case> cases = {
        {"plain", "T1\ta\tb\nT2\tc\td\te\n", {{"T1", {"a", "b"}}, {"T2", {"c", "d", "e"}}}},
        {"no final newline", "T1\ta\tb\nT2\tc\td", {{"T1", {"a", "b"}}, {"T2", {"c", "d"}}}},
        {"carriage returns", "T1\ta\tb\r\nT2\tc\td\r\n", {{"T1", {"a", "b"}}, {"T2", {"c", "d"}}}},
        {"blank lines skipped", "\nT1\ta\tb\n\n\r\nT2\tc\td\n", {{"T1", {"a", "b"}}, {"T2", {"c", "d"}}}},
        {"empty choices dropped", "T1\ta\t\tb\t\n", {{"T1", {"a", "b"}}}},
        {"title only kept in place", "T1\nT2\tc\td\n", {{"T1", {}}, {"T2", {"c", "d"}}}},
        {"placeholders kept",
         "@@ wins\t{{CURRENT_PLAYER}}\t@@\n",
         {{"@@ wins", {"{{CURRENT_PLAYER}}", "@@"}}}},
        {"byte order mark dropped", "\xEF\xBB\xBFT1\ta\tb\n", {{"T1", {"a", "b"}}}},
        {"utf-8", "Пляж или горы?\tПляж\tГоры\n", {{"Пляж или горы?", {"Пляж", "Горы"}}}},
    };
    LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Repository repository;
        EXPECT_EQ(repository.RegisterStockSetText(c.text, "test"), static_cast<int>(c.cards.size()));
        // A wrong count ends the test here, because the loop below indexes the repository by the
        // expected size.
        ASSERT_EQ(repository.GetTotalNumberOfCards(), static_cast<int>(c.cards.size()));
        for (std::size_t i = 0; i < c.cards.size(); ++i) {
            const Card& card = repository.GetCards()[i];
            EXPECT_EQ(card.GetId(), CardId::CreateStock(static_cast<int>(i)));
            EXPECT_EQ(card.GetTitle(), c.cards[i].first);
            EXPECT_EQ(card.GetChoices(), c.cards[i].second);
        }
    }
}

TEST(RepositoryTest, MissingSetRegistersNothingAndLogs) {
    LogCapture log;
    Repository repository;
    // An unknown code is no hard failure: it returns 0, adds no card and logs the path that was
    // looked for.
    EXPECT_EQ(repository.RegisterStockSet("xx"), 0);
    EXPECT_EQ(repository.GetTotalNumberOfCards(), 0);
    EXPECT_TRUE(log.Contains("game/model/stockcards/xx.tsv"));
}

// Prepares three stock cards and four user cards, of which two count as selected: Q1? is switched
// off by itself and R0? through its group. SetUp leaves the repository unbuilt, so a test calls
// Rebuild or Initialize before it looks at cards.
class RepositoryUserCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        stock = "S0\ta\tb\nS1\tc\td\nS2\te\tf\n";
        // The empty choice in Q0? is there to be dropped: the built card has just x and y.
        g0 = AddUserGroup(state.groups, "Mine",
                          {{"Q0?", {"x", "", "y"}}, {"Q1?", {"x", "y"}}, {"Q2?", {"x", "y"}}});
        g1 = AddUserGroup(state.groups, "Off", {{"R0?", {"x", "y"}}});
        state.groups.Groups[g0].Cards[1].UpdateSelected(state.groups, g0, 1, false);
        state.groups.Groups[g1].UpdateSelected(state.groups, g1, false);
    }

    // Stock cards go in first because the user cards are appended behind them. The reference names
    // the state's own repository, so the assignment empties that one and a second call does not
    // double the cards.
    void Rebuild() {
        Repository& repository = state.repository;
        repository = Repository();
        repository.RegisterStockSetText(stock, "test");
        repository.RegisterSelectedUserCards();
    }

    std::string UserId(int g, int c) { return "User/" + state.groups.Groups[g].Cards[c].Id; }

    TestGameState state;
    std::string stock;
    int g0 = 0, g1 = 0;
};

TEST_F(RepositoryUserCardsTest, SelectedCardsOfSelectedGroupsFollowTheStockCards) {
    Rebuild();
    EXPECT_EQ(IdsOf(state.repository.GetCards()),
              (Strings{"Stock/0", "Stock/1", "Stock/2", UserId(g0, 0), UserId(g0, 2)}));
    EXPECT_EQ(state.repository.GetTotalNumberOfStockCards(), 3);
    EXPECT_EQ(state.repository.GetStockCards().size(), 3u);
    const Card* card = state.repository.GetCardById(UserId(g0, 0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetTitle(), "Q0?");
    EXPECT_EQ(card->GetChoices(), (Strings{"x", "y"}));
    EXPECT_TRUE(state.repository.Exists(UserId(g0, 2)));
    // Each of these misses for its own reason: the card is off, its group is off, position 3 is
    // one past the last stock card, and the text is empty.
    EXPECT_FALSE(state.repository.Exists(UserId(g0, 1)));
    EXPECT_FALSE(state.repository.Exists(UserId(g1, 0)));
    EXPECT_FALSE(state.repository.Exists("Stock/3"));
    EXPECT_FALSE(state.repository.Exists(""));
}

TEST_F(RepositoryUserCardsTest, SelectedCountsComeFromTheGroupsAndTheSwitch) {
    Rebuild();
    EXPECT_EQ(state.repository.GetTotalNumberOfSelectedCards(), 3 + 2);
    EXPECT_EQ(state.repository.GetSelectedCardIds().size(), 5u);

    // The switch counts without a rebuild: the three stock cards leave the selection though they
    // are still registered, and the two user cards remain.
    state.stockCardsSelected = false;
    EXPECT_EQ(state.repository.GetTotalNumberOfSelectedCards(), 2);
    std::vector<CardId> ids = state.repository.GetSelectedCardIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].GetValue(), UserId(g0, 0));
    EXPECT_EQ(ids[1].GetValue(), UserId(g0, 2));

    // A selection made since the last rebuild already counts.
    state.groups.Groups[g1].UpdateSelected(state.groups, g1, true);
    // Q0?, Q2? and now R0? count, although R0? has not been registered in the repository yet.
    EXPECT_EQ(state.repository.GetTotalNumberOfSelectedCards(), 3);

    state.groups.DeselectAllUserCardGroups();
    EXPECT_EQ(state.repository.GetTotalNumberOfSelectedCards(), 0);
    Rebuild();
    EXPECT_TRUE(state.repository.GetSelectedCardIds().empty());
}

TEST_F(RepositoryUserCardsTest, InitializeRebuildsWithTheUserCards) {
    state.repository.Initialize(QuorvelLanguage::English);
    const int stockCount = state.repository.GetTotalNumberOfStockCards();
    EXPECT_EQ(state.repository.GetTotalNumberOfCards(), stockCount + 2);
    // User cards begin right after the last stock card, so the first of them has the index
    // stockCount.
    EXPECT_EQ(state.repository.GetCards()[stockCount].GetId().GetValue(), UserId(g0, 0));
    // A rebuild does not keep cards of the previous build.
    state.repository.Initialize(QuorvelLanguage::English);
    EXPECT_EQ(state.repository.GetTotalNumberOfCards(), stockCount + 2);
}

// Takes the deck by value, so reading the identifiers leaves the caller's deck as it was.
Strings DeckIds(Deck deck) {
    Strings ids;
    for (const Card& card : deck.GetCards()) ids.push_back(card.GetId().GetValue());
    return ids;
}

// Holds twelve stock cards and four players for three rounds, so a match needs 4 x 3 = 12 cards,
// exactly the whole set. Tests change the need through the settings.
class RepositoryDeckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text;
        for (int i = 0; i < 12; ++i) text += "T" + std::to_string(i) + "\ta\tb\n";
        state.repository.RegisterStockSetText(text, "test");
        state.settings =
            MatchSettings({Player("A", {}), Player("B", {}), Player("C", {}), Player("D", {})}, 3);
    }

    // Writes the text alone; the rotation in memory follows when the test calls
    // LoadFromPreferences.
    void StoreRotation(const std::string& value) {
        engine::PreferenceStore::Instance().SetString("misc/remainingcardsinfo", value);
    }

    TestGameState state;
};

TEST_F(RepositoryDeckTest, DeckDealsTheFrontOfTheRotationInOrder) {
    StoreRotation(
        "Stock/5,Stock/1,Stock/9,Stock/0,Stock/2,Stock/3,Stock/4,Stock/6,Stock/7,Stock/8,Stock/10,Stock/11");
    state.rotation.LoadFromPreferences(state.repository);
    state.settings.SetPlayers({Player("A", {}), Player("B", {})});
    Deck deck = state.repository.GetDeck(state.settings);  // 3 rounds x 2 players
    EXPECT_EQ(DeckIds(deck), (Strings{"Stock/5", "Stock/1", "Stock/9", "Stock/0", "Stock/2", "Stock/3"}));
    // Six of the twelve are dealt, and GetDeck has already stored the other six in their order.
    EXPECT_EQ(state.rotation.GetNumberOfCards(), 6);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("misc/remainingcardsinfo"),
              "Stock/4,Stock/6,Stock/7,Stock/8,Stock/10,Stock/11");
}

TEST_F(RepositoryDeckTest, UnresolvedIdentifiersAreMadeUpWithRepeats) {
    // A repository of 8 cards and a rotation of 12 of which 4 name nothing.
    Repository& repository = state.repository;
    repository = Repository();
    std::string text;
    for (int i = 0; i < 8; ++i) text += "T" + std::to_string(i) + "\ta\tb\n";
    repository.RegisterStockSetText(text, "test");
    // Loading would drop the strangers, so the rotation is filled as a
    // language change leaves it: loaded while the old set was current.
    Repository old;
    std::string oldText;
    for (int i = 0; i < 12; ++i) oldText += "T\ta\tb\n";
    old.RegisterStockSetText(oldText, "old");
    StoreRotation(
        "Stock/7,Stock/10,Stock/0,Stock/8,Stock/1,Stock/2,Stock/11,Stock/3,Stock/9,Stock/4,Stock/5,Stock/6");
    // Against the old set of 12 every position is known and kept; the current set of 8 would drop
    // 10, 8, 11 and 9.
    state.rotation.LoadFromPreferences(old);
    ASSERT_EQ(state.rotation.GetNumberOfCards(), 12);

    // The identifiers that resolve are 7, 0, 1, 2, 3, 4, 5 and 6. The 4 cards still needed are
    // taken from the front of that list again, as a refill from a set of 8 could not reach 12
    // either.
    Deck deck = repository.GetDeck(state.settings);  // 12 needed
    EXPECT_EQ(DeckIds(deck), (Strings{"Stock/7", "Stock/0", "Stock/1", "Stock/2", "Stock/3", "Stock/4",
                                      "Stock/5", "Stock/6", "Stock/7", "Stock/0", "Stock/1", "Stock/2"}));
}

// After a change of language the rotation still holds the positions of the
// larger set it was shuffled from. While the current set has cards enough,
// a match must not repeat one of them for a position that names nothing.
TEST_F(RepositoryDeckTest, PositionsBeyondASmallerSetArePassedOverWhileItHasCardsEnough) {
    Repository old;
    std::string oldText;
    for (int i = 0; i < 20; ++i) oldText += "T\ta\tb\n";
    old.RegisterStockSetText(oldText, "old");
    state.settings.SetPlayers({Player("A", {}), Player("B", {})});  // 3 rounds: 6 cards

    struct Case {
        const char* what;
        const char* rotation;
        Strings dealt;  // empty: a fresh rotation, any order
        int left;
    };
    // The current set has positions 0 to 11. In the first case 15, 19, 12 and 18 are passed over,
    // and the six others are just the 6 cards needed, which leaves 0. In the second only 3 and 7
    // name cards, so all 12 are shuffled afresh, 6 are dealt and 6 are left.
    const Case cases[] = {
        {"enough of the rotation still names cards",
         "Stock/15,Stock/3,Stock/19,Stock/7,Stock/12,Stock/0,Stock/1,Stock/18,Stock/4,Stock/9",
         {"Stock/3", "Stock/7", "Stock/0", "Stock/1", "Stock/4", "Stock/9"},
         0},
        {"too little of it does",
         "Stock/15,Stock/3,Stock/19,Stock/7,Stock/12,Stock/14,Stock/16,Stock/17",
         {},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRotation(c.rotation);
        state.rotation.LoadFromPreferences(old);
        Deck deck = state.repository.GetDeck(state.settings);
        const Strings dealt = DeckIds(deck);
        ASSERT_EQ(dealt.size(), 6u);
        EXPECT_EQ(std::set<std::string>(dealt.begin(), dealt.end()).size(), 6u) << "a card is repeated";
        for (const std::string& id : dealt) EXPECT_TRUE(state.repository.Exists(id)) << id;
        if (!c.dealt.empty()) {
            EXPECT_EQ(dealt, c.dealt);
        }
        EXPECT_EQ(state.rotation.GetNumberOfCards(), c.left);
        for (const CardId& id : state.rotation.GetCardIds())
            EXPECT_TRUE(state.repository.Exists(id.GetValue()));
    }
}

TEST_F(RepositoryDeckTest, TooFewCardsGiveAnEmptyDeckAndTheLogLine) {
    state.settings.SetRounds(4);  // 16 needed, 12 cards
    // Capturing has to begin before GetDeck, which writes the line. The result is an empty deck,
    // not a short one of 12 cards.
    LogCapture log;
    Deck deck = state.repository.GetDeck(state.settings);
    EXPECT_EQ(deck.GetNumCards(), 0);
    EXPECT_TRUE(log.Contains("No cards asked!"));
}

TEST_F(RepositoryDeckTest, NoIdentifierResolvingStartsOverOrWithTooFewCardsGivesAnEmptyDeck) {
    Repository old;
    old.RegisterStockSetText("a\tb\tc\n", "old");
    old.RegisterUserCard("card_x", "Q", {"a", "b"});
    StoreRotation("User/card_x");
    state.rotation.LoadFromPreferences(old);
    // One player and one round need one card. The single stored identifier names nothing here, but
    // the set has cards enough, so a fresh rotation supplies it.
    state.settings = MatchSettings({Player("A", {})}, 1);
    Deck fresh = state.repository.GetDeck(state.settings);
    ASSERT_EQ(fresh.GetNumCards(), 1);
    EXPECT_TRUE(state.repository.Exists(fresh.GetCards().front().GetId().GetValue()));

    // 16 needed of a set of 12: the strangers stay, and none resolves.
    std::string strangers;
    // The comma after the last identifier leaves an empty piece, which loading drops, so 16
    // identifiers remain.
    for (int i = 0; i < 16; ++i) strangers += "User/card_" + std::to_string(i) + ",";
    Repository larger;
    for (int i = 0; i < 16; ++i) larger.RegisterUserCard("card_" + std::to_string(i), "Q", {"a", "b"});
    StoreRotation(strangers);
    state.rotation.LoadFromPreferences(larger);
    state.settings = MatchSettings({Player("A", {}), Player("B", {}), Player("C", {}), Player("D", {})}, 4);
    LogCapture log;
    Deck deck = state.repository.GetDeck(state.settings);
    EXPECT_EQ(deck.GetNumCards(), 0);
    // The 16 identifiers are as many as 4 players x 4 rounds ask for, so this is not the "No cards
    // asked!" case: identifiers were there, but no card was found for them.
    EXPECT_TRUE(log.Contains("None of the cards"));
}

TEST_F(RepositoryDeckTest, RepeatedCardsArePreparedForEachTripOnTheirOwn) {
    Repository& repository = state.repository;
    repository = Repository();
    repository.RegisterStockSetText("If I opened a restaurant\t{{CURRENT_PLAYER}}'s\tNone\n", "test");
    // A rotation left by a larger set: only its first card still resolves.
    Repository old;
    old.RegisterStockSetText("a\tb\tc\nd\te\tf\ng\th\ti\nj\tk\tl\n", "old");
    StoreRotation("Stock/0,Stock/1,Stock/2,Stock/3");
    // Position 0 resolves and 1 to 3 do not, so for 2 players x 2 rounds the deck is this one card
    // four times.
    state.rotation.LoadFromPreferences(old);
    state.settings = MatchSettings({Player("Ann", {}), Player("Bo", {})}, 2);
    Deck deck = repository.GetDeck(state.settings);
    ASSERT_EQ(deck.GetNumCards(), 4);
    const std::vector<Player>& players = state.settings.GetPlayers();
    // Each call takes one card out and puts in the name of the player at the given index. If the
    // four shared one text, the first call would use up the placeholder and Bo would read "Ann's".
    EXPECT_EQ(deck.GetNextCard(players, 0).GetChoices()[0], "Ann's");
    EXPECT_EQ(deck.GetNextCard(players, 1).GetChoices()[0], "Bo's");
    EXPECT_EQ(deck.GetNextCard(players, 0).GetChoices()[0], "Ann's");
    EXPECT_EQ(deck.GetNextCard(players, 1).GetChoices()[0], "Bo's");
    EXPECT_EQ(deck.GetNumCards(), 0);
    // The repository's own card keeps its placeholder.
    EXPECT_EQ(repository.GetCards()[0].GetChoices()[0], "{{CURRENT_PLAYER}}'s");
}

TEST(DeckTest, EmptyDeckAnswersAnEmptyCard) {
    Deck deck;
    LogCapture log;
    // With nothing to take, the deck answers a card without choices, and its count stays at 0.
    Card card = deck.GetNextCard(std::vector<std::string>{"A", "B"}, 0);
    EXPECT_TRUE(card.GetChoices().empty());
    EXPECT_EQ(deck.GetNumCards(), 0);
}

}  // namespace
}  // namespace zelvi
