/*
 * Pins down the text form of CardId and what Card::Prepare does to a card: "@@" becomes the name
 * of another player, {{CURRENT_PLAYER}} that of the trip player, and no more than five choices
 * remain. Names and Prepared build the input. Tests of random draws seed engine::Random and loop
 * over many seeds, so that a rule must hold for each draw, while sets collect the results to show
 * that the draws really vary. The last test turns to IsSelectedForPlay, which depends on the
 * current game state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "game/model/Card.h"
#include "game/model/CardId.h"
#include "tests/game/model/TestGameState.h"

namespace zelvi {
namespace {

using Strings = std::vector<std::string>;

// A name carries its player's index, so a test can tell from the text who was drawn. With more
// than ten players "P1" also begins "P10", so whole strings must be compared.
Strings Names(int n) {
    Strings names;
    for (int i = 0; i < n; ++i) names.push_back("P" + std::to_string(i));
    return names;
}

// The trip argument is an index into names. Random draws happen inside Prepare, so a caller that
// needs a repeatable result seeds the generator first.
Card Prepared(const std::string& title, const Strings& choices, const Strings& names, int trip) {
    Card card(CardId::CreateStock(0), title, choices);
    card.Prepare(names, trip);
    return card;
}

// Enough draws that, with two equally likely names, missing one of them is practically impossible.
constexpr int SEEDS = 200;

TEST(CardIdTest, FactoriesAndKinds) {
    struct Case {
        CardId id;
        std::string value;
        bool stock;
        bool user;
        std::string userId;
    };
    // CreateFromId keeps any text, even one of neither kind. "User" without a slash still counts
    // as a user card, with an empty user id.
    const std::vector<Case> cases = {
        {CardId::CreateStock(0), "Stock/0", true, false, ""},
        {CardId::CreateStock(3), "Stock/3", true, false, ""},
        {CardId::CreateStock(136), "Stock/136", true, false, ""},
        {CardId::CreateUser("card_ab12"), "User/card_ab12", false, true, "card_ab12"},
        {CardId::CreateUser(""), "User/", false, true, ""},
        {CardId::CreateFromId("Stock/7"), "Stock/7", true, false, ""},
        {CardId::CreateFromId("User"), "User", false, true, ""},
        {CardId::CreateFromId("Other/1"), "Other/1", false, false, ""},
        {CardId::CreateFromId(""), "", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.id.GetValue(), c.value);
        EXPECT_EQ(c.id.IsStock(), c.stock);
        EXPECT_EQ(c.id.IsUser(), c.user);
        EXPECT_EQ(c.id.GetUserId(), c.userId);
    }
}

TEST(CardIdTest, EqualityIsOrdinalOnTheText) {
    EXPECT_EQ(CardId::CreateStock(12), CardId::CreateFromId("Stock/12"));
    EXPECT_NE(CardId::CreateStock(12), CardId::CreateFromId("stock/12"));
    // The number is not parsed: "012" and "12" are different ids although their value is the same.
    EXPECT_NE(CardId::CreateStock(12), CardId::CreateFromId("Stock/012"));
}

TEST(CardTest, ConstructorLeavesOutEmptyChoices) {
    Card card(CardId::CreateStock(1), "Title", {"Yes", "", "No", ""});
    // The remaining choices close up in their old order, so "No" moves from index 2 to index 1.
    // Indexes into the choices count only those that were kept.
    EXPECT_EQ(card.GetChoices(), (Strings{"Yes", "No"}));
    EXPECT_EQ(card.GetTitle(), "Title");
    EXPECT_TRUE(card.IsStock());
    EXPECT_FALSE(card.IsUser());
}

TEST(CardPrepareTest, TitlePlayerIsNeverTheTripPlayer) {
    const Strings names = {"A", "B", "C"};
    std::set<std::string> seen;
    for (int seed = 0; seed < SEEDS; ++seed) {
        // Seeding for each round makes a failure repeatable from its seed alone.
        engine::Random::InitState(seed);
        Card card = Prepared("I think that, recently, @@ has gained weight", {"True", "False"}, names, 1);
        const std::string& title = card.GetTitle();
        ASSERT_EQ(title.find("@@"), std::string::npos);
        ASSERT_TRUE(title == "I think that, recently, A has gained weight" ||
                    title == "I think that, recently, C has gained weight")
            << title;
        // Avoiding the trip player would also hold if the same person were always drawn, so the
        // names are collected and both must turn up.
        seen.insert(title);
    }
    EXPECT_EQ(seen.size(), 2u) << "both other players should be drawn";
}

TEST(CardPrepareTest, EveryTitleOccurrenceGetsTheSameName) {
    for (int seed = 0; seed < SEEDS; ++seed) {
        engine::Random::InitState(seed);
        Card card = Prepared("@@ and @@", {"x", "y"}, Names(6), 0);
        const std::string& title = card.GetTitle();
        const std::size_t sep = title.find(" and ");
        ASSERT_NE(sep, std::string::npos);
        // The separator is 5 characters long. In "P3 and P3" it is found at 2, and the second name
        // starts at 7.
        EXPECT_EQ(title.substr(0, sep), title.substr(sep + 5));
        EXPECT_NE(title.substr(0, sep), "P0");
    }
}

TEST(CardPrepareTest, PlayerChoiceBecomesEveryOtherPlayerAsFarAsThereIsRoom) {
    std::set<Strings> orders;
    for (int seed = 0; seed < SEEDS; ++seed) {
        engine::Random::InitState(seed);
        Card card = Prepared("I would rather go partying with", {"@@", "Nobody"}, Names(4), 0);
        const Strings& choices = card.GetChoices();
        // Three other players and "Nobody" make 4, which is below the limit of five, so no name is
        // left out.
        ASSERT_EQ(choices.size(), 4u);
        EXPECT_EQ(choices[3], "Nobody");
        Strings variants(choices.begin(), choices.begin() + 3);
        // Stored before sorting, since sorting would make all the orders look the same.
        orders.insert(variants);
        std::sort(variants.begin(), variants.end());
        EXPECT_EQ(variants, (Strings{"P1", "P2", "P3"}));
    }
    EXPECT_GT(orders.size(), 1u) << "the variants come in random order";
}

TEST(CardPrepareTest, PlayerChoiceWithManyPlayersFillsUpToFive) {
    for (int seed = 0; seed < SEEDS; ++seed) {
        engine::Random::InitState(seed);
        Card card = Prepared("I would rather go partying with", {"@@", "Nobody"}, Names(8), 0);
        const Strings& choices = card.GetChoices();
        // Seven other players compete for the four places that "Nobody" leaves free, so four
        // different names are drawn.
        ASSERT_EQ(choices.size(), 5u);
        EXPECT_EQ(choices[4], "Nobody");
        std::set<std::string> distinct(choices.begin(), choices.begin() + 4);
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_FALSE(distinct.contains("P0"));
        // Comparing as text works here because the names have a single digit.
        for (const std::string& name : distinct) EXPECT_TRUE(name >= "P1" && name <= "P7") << name;
    }
}

TEST(CardPrepareTest, LastChoiceWithPlayerGetsOneVariantAfterFourOthers) {
    const Strings objects = {"A book", "A radio", "A soccer ball", "A knife"};
    Strings choices = objects;
    choices.push_back("I would take @@");
    // The four objects leave exactly one place, however many players there are. With two players
    // only one name is possible.
    for (int players : {2, 3, 5, 20}) {
        for (int seed = 0; seed < 20; ++seed) {
            engine::Random::InitState(seed);
            // Moves the trip player along with the seed, so with 20 players each of them is the
            // trip player once.
            const int trip = seed % players;
            Card card = Prepared("What would I take to a desert island?", choices, Names(players), trip);
            const Strings& result = card.GetChoices();
            ASSERT_EQ(result.size(), 5u);
            EXPECT_EQ(Strings(result.begin(), result.begin() + 4), objects);
            ASSERT_TRUE(result[4].starts_with("I would take P")) << result[4];
            EXPECT_NE(result[4], "I would take P" + std::to_string(trip));
        }
    }
}

TEST(CardPrepareTest, PlayerChoicesWithoutRoomAreDropped) {
    const Strings choices = {"Q1", "Q2", "Q3", "Q4", "Q5 @@?", "Q6 @@?", "Q7"};
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        Card card =
            Prepared("If I could know the real answer to a question, I would ask", choices, Names(5), 2);
        // The five plain choices fill the card by themselves, even though Q7 comes after the two
        // with a placeholder. Choices without a placeholder take their places first and keep their
        // order.
        EXPECT_EQ(card.GetChoices(), (Strings{"Q1", "Q2", "Q3", "Q4", "Q7"}));
    }
}

TEST(CardPrepareTest, TwoPlayerChoicesOnASmallCardShareTheRoom) {
    // Variants of the first "@@" choice take the room first; the second gets
    // what is left.
    engine::Random::InitState(5);
    // Two other players give two variants of each choice: 2 + "Me" + 2 = 5, just the room there
    // is.
    Card card = Prepared("T", {"@@ first", "Me", "@@ second"}, Names(3), 0);
    const Strings& choices = card.GetChoices();
    ASSERT_EQ(choices.size(), 5u);
    int firsts = 0, seconds = 0;
    for (const std::string& c : choices) {
        // A bool adds 0 or 1, so this counts the matches.
        firsts += c.ends_with(" first");
        seconds += c.ends_with(" second");
    }
    EXPECT_EQ(firsts, 2);
    EXPECT_EQ(seconds, 2);
    // The variants take the place of their own choice, so "Me" stays between the two groups.
    EXPECT_EQ(choices[2], "Me");
}

TEST(CardPrepareTest, LargeCardKeepsFiveDifferentChoicesNoneInItsOldPlace) {
    Strings choices;
    for (int i = 0; i < 20; ++i) choices.push_back("Name " + std::to_string(i));
    std::set<std::string> drawn;
    for (int seed = 0; seed < SEEDS; ++seed) {
        engine::Random::InitState(seed);
        Card card = Prepared("I would rather have dinner with", choices, Names(4), 1);
        const Strings& result = card.GetChoices();
        ASSERT_EQ(result.size(), 5u);
        EXPECT_EQ(std::set<std::string>(result.begin(), result.end()).size(), 5u);
        for (int i = 0; i < 5; ++i) {
            // An ordinary shuffle would sometimes leave a choice where it was and fail here for
            // some seed.
            EXPECT_NE(result[i], choices[i]) << "a cyclic shuffle moves every choice";
            EXPECT_NE(std::find(choices.begin(), choices.end(), result[i]), choices.end());
        }
        drawn.insert(result.begin(), result.end());
    }
    // Taking only from the first few choices would pass the checks above. 200 cards of five give
    // 1000 picks, so nearly all 20 choices should appear.
    EXPECT_GT(drawn.size(), 15u);
}

TEST(CardPrepareTest, CurrentPlayerIsFilledEverywhereAndOrderStays) {
    // No seed is set: without "@@" and with only four choices, the result must not depend on a
    // draw.
    Card card = Prepared("If I opened a restaurant, {{CURRENT_PLAYER}} would name it",
                         {"{{CURRENT_PLAYER}}'s", "{{CURRENT_PLAYER}}'s Tavern", "Mc {{CURRENT_PLAYER}}s",
                          "{{CURRENT_PLAYER}} & {{CURRENT_PLAYER}}"},
                         {"Ann", "Bo"}, 1);
    EXPECT_EQ(card.GetTitle(), "If I opened a restaurant, Bo would name it");
    EXPECT_EQ(card.GetChoices(), (Strings{"Bo's", "Bo's Tavern", "Mc Bos", "Bo & Bo"}));
}

// A name is shown as typed, even one that reads like a placeholder: filling
// one placeholder must not make another out of the name it put in.
TEST(CardPrepareTest, NamesThatReadLikePlaceholdersAreShownAsTyped) {
    struct Case {
        const char* what;
        Strings names;
        int trip;
        std::string title;
        Strings choices;
        std::string shownTitle;
        Strings shownChoices;
    };
    // With two players the other one is certain, so the expected text is exact without a seed.
    // Replacing "@@" first and {{CURRENT_PLAYER}} afterwards would turn the second case into
    // "Would Ann or Ann win?".
    const Case cases[] = {
        {"the trip player is called @@",
         {"@@", "Bo"},
         0,
         "If I opened a restaurant, {{CURRENT_PLAYER}} would name it",
         {"{{CURRENT_PLAYER}}'s", "Mc {{CURRENT_PLAYER}}s", "The Diner"},
         "If I opened a restaurant, @@ would name it",
         {"@@'s", "Mc @@s", "The Diner"}},
        {"the other player is called {{CURRENT_PLAYER}}",
         {"Ann", "{{CURRENT_PLAYER}}"},
         0,
         "Would @@ or {{CURRENT_PLAYER}} win?",
         {"@@", "{{CURRENT_PLAYER}}", "Nobody"},
         "Would {{CURRENT_PLAYER}} or Ann win?",
         {"{{CURRENT_PLAYER}}", "Ann", "Nobody"}},
        {"a name with @@ inside",
         {"Bo@@home", "Cy"},
         0,
         "{{CURRENT_PLAYER}}'s pick",
         {"{{CURRENT_PLAYER}}", "Tea"},
         "Bo@@home's pick",
         {"Bo@@home", "Tea"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Card card = Prepared(c.title, c.choices, c.names, c.trip);
        EXPECT_EQ(card.GetTitle(), c.shownTitle);
        EXPECT_EQ(card.GetChoices(), c.shownChoices);
    }
}

TEST(CardPrepareTest, SmallCardWithoutPlaceholdersIsUnchanged) {
    // Exactly five choices still fit, so nothing is shuffled or dropped.
    const Strings choices = {"Beach", "Mountain", "Both", "Neither", "City"};
    Card card = Prepared("Beach or mountain?", choices, Names(3), 0);
    EXPECT_EQ(card.GetChoices(), choices);
    EXPECT_EQ(card.GetTitle(), "Beach or mountain?");
}

TEST(CardPrepareTest, PreparingTwiceChangesNothing) {
    engine::Random::InitState(11);
    Card card(CardId::CreateStock(0), "@@ or {{CURRENT_PLAYER}}?", {"@@", "Me", "{{CURRENT_PLAYER}}"});
    card.Prepare(Names(6), 3);
    const std::string title = card.GetTitle();
    const Strings choices = card.GetChoices();
    // The generator is not seeded again, so a second round of drawing would most likely change the
    // names or their order. After the first call the card has five choices and no placeholder.
    card.Prepare(Names(6), 3);
    EXPECT_EQ(card.GetTitle(), title);
    EXPECT_EQ(card.GetChoices(), choices);
}

TEST(CardPrepareTest, ImpossibleRequestsDoNotHang) {
    // One player only: there is no other player to draw for the title.
    Card alone = Prepared("@@ is here", {"@@", "No"}, {"Solo"}, 0);
    // The title keeps its placeholder when nobody can be drawn, while a choice that gets no
    // variant disappears.
    EXPECT_EQ(alone.GetTitle(), "@@ is here");
    EXPECT_EQ(alone.GetChoices(), (Strings{"No"}));
    // An index outside the players leaves the card as it was.
    Card outside = Prepared("{{CURRENT_PLAYER}}", {"a", "b"}, Names(2), 5);
    EXPECT_EQ(outside.GetTitle(), "{{CURRENT_PLAYER}}");
}

TEST(CardSelectionTest, StockFollowsTheSwitchAndUserCardsTheirFlag) {
    // The cards are not given this state. They find it as the current one, so it must be alive
    // while they are asked.
    testing::TestGameState state;
    Card stock(CardId::CreateStock(0), "T", {"a", "b"});
    EXPECT_TRUE(stock.IsSelectedForPlay());
    state.stockCardsSelected = false;
    // The same card object changes its answer, so the switch is read on each call and not stored
    // in the card.
    EXPECT_FALSE(stock.IsSelectedForPlay());

    const int g = testing::AddUserGroup(state.groups, "G", {{"Q?", {"a", "b"}}, {"R?", {"c", "d"}}});
    UserCardGroupInfo& group = state.groups.Groups[g];
    group.Cards[1].UpdateSelected(state.groups, g, 1, false);
    // A user card is tied to its entry only by the id; the title and choices passed here play no
    // part in the lookup.
    Card first(CardId::CreateUser(group.Cards[0].Id), "Q?", {"a", "b"});
    Card second(CardId::CreateUser(group.Cards[1].Id), "R?", {"c", "d"});
    EXPECT_TRUE(first.IsSelectedForPlay());
    EXPECT_FALSE(second.IsSelectedForPlay());
    // The group's own flag is not consulted here.
    group.UpdateSelected(state.groups, g, false);
    EXPECT_TRUE(first.IsSelectedForPlay());

    Card gone(CardId::CreateUser("card_deleted"), "Q?", {"a", "b"});
    // An id found in no group counts as not selected, and so does an id of neither kind below.
    EXPECT_FALSE(gone.IsSelectedForPlay());
    Card other(CardId::CreateFromId("Other/1"), "Q?", {"a", "b"});
    EXPECT_FALSE(other.IsSelectedForPlay());
}

}  // namespace
}  // namespace zelvi
