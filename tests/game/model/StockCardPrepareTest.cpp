// Deals every stock card of every card language the way a match does: the
// repository is built for the language, and each card is prepared for a
// table of 2 and of 20 players with different trip players. A card whose
// text only works for some tables (too few choices once "@@" is expanded,
// two choices that become the same text, a placeholder left behind) shows up
// here with its language, position and table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/resources/EmbeddedFiles.h"
#include "game/model/Card.h"
#include "game/model/Repository.h"
#include "game/text/QuorvelLanguage.h"
#include "tests/game/model/TestGameState.h"

namespace zelvi {
namespace {

using Strings = std::vector<std::string>;

struct CardLanguage {
    const char* code;
    QuorvelLanguage language;
};

void PrintTo(const CardLanguage& language, std::ostream* os) {
    *os << language.code;
}

const CardLanguage kLanguages[] = {
    {"en", QuorvelLanguage::English},   {"es", QuorvelLanguage::Spanish}, {"pt", QuorvelLanguage::Portuguese},
    {"uk", QuorvelLanguage::Ukrainian}, {"fr", QuorvelLanguage::French},  {"tr", QuorvelLanguage::Turkish},
    {"pl", QuorvelLanguage::Polish},    {"it", QuorvelLanguage::Italian}, {"ru", QuorvelLanguage::Russian},
};

// A table of players and the trip players to deal for.
struct Table {
    int players;
    std::vector<int> trips;
};

// Every trip player of a table of two; the first, a middle and the last
// seat of the largest table.
const Table kTables[] = {
    {2, {0, 1}},
    {20, {0, 7, 19}},
};

// Preparation draws names and shuffles; a few seeds per deal reach more of
// the draws while keeping every run the same.
constexpr std::uint64_t SEEDS_PER_DEAL = 4;

constexpr std::string_view PLAYER = Repository::PLAYER;
constexpr std::string_view CURRENT_PLAYER = Repository::CURRENT_PLAYER;

// Names no card text can hold, of one width, so that no name is part of
// another.
Strings PlayerNames(int count) {
    Strings names;
    for (int i = 0; i < count; ++i) {
        std::string number = std::to_string(i);
        if (number.size() < 2) number.insert(0, "0");
        names.push_back("#P" + number + "#");
    }
    return names;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// What is left of a placeholder that was misspelt in a card ("@", "{{...}").
bool HoldsPlaceholderRest(std::string_view text) {
    return Contains(text, "@") || Contains(text, "{{") || Contains(text, "}}");
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

std::string Describe(const Card& card) {
    std::string text = "\"" + card.GetTitle() + "\" ->";
    for (const std::string& choice : card.GetChoices()) text += " [" + choice + "]";
    return text;
}

class StockCardPrepareTest : public ::testing::TestWithParam<CardLanguage> {
protected:
    void SetUp() override {
        engine::PreferenceStore::Instance().ResetForTesting();
        if (engine::GetEmbeddedFile(Repository::StockSetPath(GetParam().code)).empty())
            GTEST_SKIP() << "no stock set for " << GetParam().code << " yet";
        state.repository.Initialize(GetParam().language);
    }

    testing::TestGameState state;
};

// Checks one prepared card against the card it was made from.
void CheckPrepared(const Card& original, const Card& prepared, const Strings& names, int trip) {
    const std::string& tripName = names[trip];
    SCOPED_TRACE("prepared: " + Describe(prepared));

    // Title: the trip player where "{{CURRENT_PLAYER}}" stood, and one other
    // player's name, the same everywhere, where "@@" stood.
    const std::string title = ReplaceAll(original.GetTitle(), CURRENT_PLAYER, tripName);
    EXPECT_FALSE(HoldsPlaceholderRest(prepared.GetTitle()));
    if (Contains(title, PLAYER)) {
        Strings titles;
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            if (i != trip) titles.push_back(ReplaceAll(title, PLAYER, names[i]));
        }
        EXPECT_NE(std::find(titles.begin(), titles.end(), prepared.GetTitle()), titles.end())
            << "the title names someone other than one of the other players";
    } else {
        EXPECT_EQ(prepared.GetTitle(), title);
    }

    const Strings& choices = prepared.GetChoices();
    EXPECT_GE(choices.size(), 2u) << "a card needs at least two choices to be a question";
    EXPECT_LE(choices.size(), static_cast<std::size_t>(Card::MAX_CHOICES));
    EXPECT_EQ(std::set<std::string>(choices.begin(), choices.end()).size(), choices.size())
        << "two choices read the same";

    // Every choice is a card choice with the trip player's name filled in,
    // or a variant of an "@@" choice naming one of the other players.
    std::set<std::string> allowed;
    Strings plain;  // the choices without "@@", in card order
    int playerChoices = 0;
    for (const std::string& choice : original.GetChoices()) {
        const std::string filled = ReplaceAll(choice, CURRENT_PLAYER, tripName);
        if (!Contains(filled, PLAYER)) {
            allowed.insert(filled);
            plain.push_back(filled);
            continue;
        }
        ++playerChoices;
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            if (i != trip) allowed.insert(ReplaceAll(filled, PLAYER, names[i]));
        }
    }
    for (const std::string& choice : choices) {
        EXPECT_FALSE(HoldsPlaceholderRest(choice)) << choice;
        EXPECT_TRUE(allowed.count(choice)) << "[" << choice << "] is not a choice of the card for this table";
    }

    const std::size_t count = original.GetChoices().size();
    if (count <= static_cast<std::size_t>(Card::MAX_CHOICES) && playerChoices == 0) {
        // Nothing to expand or cut: the card's own choices in its own order.
        EXPECT_EQ(choices, plain);
    }
    if (count <= static_cast<std::size_t>(Card::MAX_CHOICES) && playerChoices == 1) {
        // The other choices keep their order and the other players fill the
        // place of the "@@" choice.
        Strings kept;
        for (const std::string& choice : choices) {
            if (std::find(plain.begin(), plain.end(), choice) != plain.end()) kept.push_back(choice);
        }
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(choices.size(), std::min<std::size_t>(Card::MAX_CHOICES, count - 1 + names.size() - 1));
    }
}

TEST_P(StockCardPrepareTest, EveryCardDealsForEveryTable) {
    const std::span<const Card> cards = state.repository.GetStockCards();
    ASSERT_GT(cards.size(), 0u);

    const Strings largest = PlayerNames(20);
    for (const Card& card : cards) {
        // The names stand for players only if no card text holds them.
        for (const std::string& name : largest) {
            ASSERT_FALSE(Contains(card.GetTitle(), name));
            for (const std::string& choice : card.GetChoices()) ASSERT_FALSE(Contains(choice, name));
        }
    }

    std::uint64_t deal = 0;
    for (const Table& table : kTables) {
        const Strings names = PlayerNames(table.players);
        for (int trip : table.trips) {
            for (std::uint64_t repeat = 0; repeat < SEEDS_PER_DEAL; ++repeat) {
                engine::Random::InitState(++deal);
                for (const Card& card : cards) {
                    SCOPED_TRACE(std::string(GetParam().code) + " " + card.GetId().GetValue() + " " +
                                 Describe(card) + ", " + std::to_string(table.players) +
                                 " players, trip player " + std::to_string(trip));
                    Card prepared = card;
                    prepared.Prepare(names, trip);
                    CheckPrepared(card, prepared, names, trip);
                    if (::testing::Test::HasFailure()) return;  // one card's report, not a flood
                }
            }
        }
    }
}

TEST_P(StockCardPrepareTest, TripPlayerNameStandsWhereTheCardAsksForIt) {
    // Cards that name the trip player in a choice show the name in every
    // deal where that choice survives, and never another player's name.
    const Strings names = PlayerNames(2);
    int cardsNamingTripPlayer = 0;
    for (const Card& card : state.repository.GetStockCards()) {
        const Strings& raw = card.GetChoices();
        const bool namesTrip = std::any_of(raw.begin(), raw.end(), [](const std::string& c) {
            return Contains(c, CURRENT_PLAYER) && !Contains(c, PLAYER);
        });
        if (!namesTrip) continue;
        ++cardsNamingTripPlayer;
        for (int trip = 0; trip < 2; ++trip) {
            SCOPED_TRACE(std::string(GetParam().code) + " " + card.GetId().GetValue() + " trip player " +
                         std::to_string(trip));
            engine::Random::InitState(static_cast<std::uint64_t>(trip) + 1);
            Card prepared = card;
            prepared.Prepare(names, trip);
            int withName = 0;
            for (const std::string& choice : prepared.GetChoices()) {
                if (Contains(choice, names[trip])) ++withName;
                EXPECT_FALSE(Contains(choice, names[1 - trip])) << choice;
            }
            // Filled in, the choices that asked for the trip player; a card
            // of more than five choices keeps only some of them.
            std::set<std::string> filled;
            for (const std::string& choice : raw) {
                if (Contains(choice, CURRENT_PLAYER) && !Contains(choice, PLAYER))
                    filled.insert(ReplaceAll(choice, CURRENT_PLAYER, names[trip]));
            }
            const auto kept = std::count_if(prepared.GetChoices().begin(), prepared.GetChoices().end(),
                                            [&](const std::string& c) { return filled.count(c) > 0; });
            EXPECT_EQ(withName, kept);
            if (raw.size() <= static_cast<std::size_t>(Card::MAX_CHOICES)) {
                EXPECT_EQ(kept, static_cast<std::ptrdiff_t>(filled.size()));
            }
        }
    }
    // Every set has a card that names the trip player.
    EXPECT_GT(cardsNamingTripPlayer, 0);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, StockCardPrepareTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<CardLanguage>& row) {
                             return std::string(row.param.code);
                         });

}  // namespace
}  // namespace zelvi
