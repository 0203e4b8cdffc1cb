// Checks the stock card sets in game/model/stockcards/<code>.tsv: the file
// format, the size of each set and how many cards have how many choices, the
// placeholder rules the card preparation relies on, and the fixed rows of the
// English set. The files are parsed here directly, so that a fault shows up as
// a message naming the language, the line and the text.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/EmbeddedFiles.h"

namespace {

constexpr std::string_view PLAYER = "@@";
constexpr std::string_view CURRENT_PLAYER = "{{CURRENT_PLAYER}}";

// The choice counts the sets are made of; a card with any other number of
// choices is a fault.
constexpr std::array<int, 9> kChoiceCounts = {2, 3, 4, 5, 6, 7, 8, 16, 20};

struct ExpectedSet {
    const char* code;
    const char* name;
    int cards;
    // Cards with 2, 3, 4, 5, 6, 7, 8, 16 and 20 choices, in that order.
    std::array<int, 9> byChoices;
    int titlesWithPlayer;
    int cardsWithPlayerChoice;
    int cardsWithCurrentPlayerChoice;
    // Cards with two "@@" choices: one in every set but the Turkish one.
    int cardsWithTwoPlayerChoices;
};

const std::vector<ExpectedSet> kSets = {
    {"en", "English", 137, {27, 24, 25, 47, 6, 6, 0, 1, 1}, 1, 23, 2, 1},
    {"es", "Spanish", 136, {27, 23, 25, 47, 7, 5, 0, 1, 1}, 1, 23, 2, 1},
    {"pt", "Portuguese", 138, {27, 25, 25, 47, 7, 4, 1, 1, 1}, 1, 23, 2, 1},
    {"uk", "Ukrainian", 134, {26, 23, 25, 46, 6, 6, 0, 1, 1}, 1, 23, 1, 1},
    {"fr", "French", 137, {27, 24, 25, 47, 6, 6, 0, 1, 1}, 1, 23, 2, 1},
    {"tr", "Turkish", 109, {23, 19, 18, 38, 5, 4, 0, 1, 1}, 1, 21, 2, 0},
    {"pl", "Polish", 136, {27, 23, 25, 46, 7, 6, 0, 1, 1}, 1, 23, 2, 1},
    {"it", "Italian", 137, {27, 24, 27, 45, 6, 6, 0, 1, 1}, 1, 23, 2, 1},
    {"ru", "Russian", 133, {25, 24, 24, 46, 6, 6, 0, 1, 1}, 1, 22, 1, 1},
};

// Names the set in test output instead of dumping its bytes.
void PrintTo(const ExpectedSet& set, std::ostream* os) {
    *os << set.name;
}

std::string PathOf(std::string_view code) {
    return "game/model/stockcards/" + std::string(code) + ".tsv";
}

struct Row {
    int line = 0;  // 1-based line in the file; position = line - 1
    std::string title;
    std::vector<std::string> choices;
};

// Returns the length of the UTF-8 sequence at text[i], or 0 when it is not a
// well-formed sequence (overlong forms, surrogates and code points above
// U+10FFFF are rejected).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned int cp = 0;
    unsigned int min = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

struct ParsedSet {
    std::vector<Row> rows;
    std::vector<std::string> problems;
};

// Splits a card file into rows: one card per line, the title and then a TAB
// before each choice, ending with a newline. Everything that breaks that
// form is reported; the rows that could be read are kept.
ParsedSet ParseCardFile(std::string_view bytes) {
    ParsedSet parsed;
    if (bytes.empty()) {
        parsed.problems.push_back("the file is empty");
        return parsed;
    }
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            parsed.problems.push_back("malformed UTF-8 at byte " + std::to_string(i));
            break;
        }
        i += length;
    }
    if (bytes.back() != '\n') parsed.problems.push_back("the file does not end with a newline");

    int line = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        ++line;
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view text = bytes.substr(start, end - start);
        start = end + 1;
        const std::string where = "line " + std::to_string(line) + ": ";
        if (text.empty()) {
            parsed.problems.push_back(where + "blank line");
            continue;
        }
        if (std::any_of(text.begin(), text.end(), [](char c) {
                return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
            })) {
            parsed.problems.push_back(where + "control character (a CR or other) in the line");
        }
        Row row;
        row.line = line;
        size_t field = 0;
        bool first = true;
        while (true) {
            const size_t tab = text.find('\t', field);
            const std::string_view piece =
                text.substr(field, tab == std::string_view::npos ? std::string_view::npos : tab - field);
            if (first) {
                row.title = std::string(piece);
                first = false;
            } else {
                row.choices.emplace_back(piece);
            }
            if (tab == std::string_view::npos) break;
            field = tab + 1;
        }
        parsed.rows.push_back(std::move(row));
    }
    return parsed;
}

// Plain and no-break spaces at either end of a text.
bool HasOuterSpace(std::string_view text) {
    for (std::string_view space :
         {std::string_view(" "), std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")}) {
        if (text.starts_with(space) || text.ends_with(space)) return true;
    }
    return false;
}

// What is left of a text once every well-formed placeholder is taken out; a
// stray "@", "{" or "}" in it means a misspelt or half-translated placeholder.
std::string WithoutPlaceholders(std::string text) {
    for (std::string_view placeholder : {CURRENT_PLAYER, PLAYER}) {
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
            text.erase(at, placeholder.size());
        }
    }
    return text;
}

// Faults of single texts and cards that the card preparation or the screen
// would carry into a match: empty texts, stray spaces, a choice shown twice,
// placeholders that would never be filled in.
std::vector<std::string> FindTextProblems(const std::vector<Row>& rows) {
    std::vector<std::string> problems;
    for (const Row& row : rows) {
        const std::string where = "line " + std::to_string(row.line) + ": ";
        std::vector<std::string> texts = {row.title};
        texts.insert(texts.end(), row.choices.begin(), row.choices.end());
        if (row.title.empty()) problems.push_back(where + "empty title");
        for (size_t i = 0; i < row.choices.size(); ++i) {
            if (row.choices[i].empty()) {
                problems.push_back(where + "empty choice " + std::to_string(i + 1));
            }
        }
        for (const std::string& text : texts) {
            if (HasOuterSpace(text))
                problems.push_back(where + "leading or trailing space in \"" + text + "\"");
            if (WithoutPlaceholders(text).find_first_of("@{}") != std::string::npos) {
                problems.push_back(where + "malformed placeholder in \"" + text + "\"");
            }
        }
        std::set<std::string> seen;
        for (const std::string& choice : row.choices) {
            if (!choice.empty() && !seen.insert(choice).second) {
                problems.push_back(where + "choice \"" + choice + "\" appears twice");
            }
        }
    }
    return problems;
}

bool Holds(std::string_view text, std::string_view placeholder) {
    return text.find(placeholder) != std::string_view::npos;
}

int CountChoicesWith(const Row& row, std::string_view placeholder) {
    return static_cast<int>(std::count_if(row.choices.begin(), row.choices.end(),
                                          [&](const std::string& c) { return Holds(c, placeholder); }));
}

struct SetCounts {
    int cards = 0;
    std::map<int, int> byChoices;  // every number of choices that occurs
    int titlesWithPlayer = 0;
    int cardsWithPlayerChoice = 0;
    int cardsWithCurrentPlayerChoice = 0;
    int cardsWithTwoPlayerChoices = 0;
    int cardsWithMoreThanTwoPlayerChoices = 0;
};

SetCounts CountSet(const std::vector<Row>& rows) {
    SetCounts counts;
    counts.cards = static_cast<int>(rows.size());
    for (const Row& row : rows) {
        ++counts.byChoices[static_cast<int>(row.choices.size())];
        if (Holds(row.title, PLAYER)) ++counts.titlesWithPlayer;
        const int playerChoices = CountChoicesWith(row, PLAYER);
        if (playerChoices > 0) ++counts.cardsWithPlayerChoice;
        if (playerChoices == 2) ++counts.cardsWithTwoPlayerChoices;
        if (playerChoices > 2) ++counts.cardsWithMoreThanTwoPlayerChoices;
        if (CountChoicesWith(row, CURRENT_PLAYER) > 0) ++counts.cardsWithCurrentPlayerChoice;
    }
    return counts;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += "\n  " + line;
    return joined;
}

bool IsListed(const std::string& path) {
    const std::vector<std::string_view> files = engine::ListEmbeddedFiles();
    return std::find(files.begin(), files.end(), path) != files.end();
}

// ---------------------------------------------------------------------------
// The checks above, on small broken files: each fault must be reported.

TEST(StockCardChecks, ParserReadsRowsAndReportsBrokenFormat) {
    const ParsedSet good = ParseCardFile("Cats or dogs?\tCats\tDogs\nQ\tA\tB\tC\n");
    EXPECT_TRUE(good.problems.empty()) << Join(good.problems);
    ASSERT_EQ(good.rows.size(), 2u);
    EXPECT_EQ(good.rows[0].title, "Cats or dogs?");
    EXPECT_EQ(good.rows[0].choices, (std::vector<std::string>{"Cats", "Dogs"}));
    EXPECT_EQ(good.rows[1].line, 2);
    EXPECT_EQ(good.rows[1].choices.size(), 3u);

    struct Case {
        const char* name;
        std::string_view bytes;
        const char* expected;  // a piece of the one reported problem
    };
    const std::vector<Case> cases = {
        {"empty file", "", "empty"},
        {"no final newline", "Q\tA\tB", "newline"},
        {"blank line", "Q\tA\tB\n\nQ\tC\tD\n", "line 2: blank"},
        {"blank line at the end", "Q\tA\tB\n\n", "line 2: blank"},
        {"CRLF line end", "Q\tA\tB\r\n", "line 1: control"},
        {"truncated UTF-8", "Q\tA\tPen\xC3\n", "UTF-8"},
        {"overlong UTF-8", "Q\tA\t\xC0\xAF\n", "UTF-8"},
        {"UTF-16 surrogate", "Q\tA\t\xED\xA0\x80\n", "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedSet parsed = ParseCardFile(c.bytes);
        ASSERT_EQ(parsed.problems.size(), 1u) << c.name << Join(parsed.problems);
        EXPECT_NE(parsed.problems[0].find(c.expected), std::string::npos)
            << c.name << ": " << parsed.problems[0];
    }
    EXPECT_TRUE(ParseCardFile("Q\tPenélope Cruz\tBeyoncé\n").problems.empty());
}

TEST(StockCardChecks, TextProblemsAreFound) {
    struct Case {
        const char* name;
        std::string_view bytes;
        const char* expected;  // empty: no problem expected
    };
    const std::vector<Case> cases = {
        {"clean card", "I would take\tA book\tI would take @@\t{{CURRENT_PLAYER}}'s\n", ""},
        {"empty choice in the middle", "Q\tA\t\tB\n", "empty choice 2"},
        {"trailing tab", "Q\tA\tB\t\n", "empty choice 3"},
        {"empty title", "\tA\tB\n", "empty title"},
        {"repeated choice", "Q\tTrue\tFalse\tTrue\n", "\"True\" appears twice"},
        {"trailing space", "Q\tA \tB\n", "space"},
        {"leading space in the title", " Q\tA\tB\n", "space"},
        {"no-break space", "Q\tA\tB\xC2\xA0\n", "space"},
        {"single @", "Q\t@\tB\n", "placeholder"},
        {"three @", "Q\t@@@\tB\n", "placeholder"},
        {"unclosed player placeholder", "Q\t{{CURRENT_PLAYER}'s\tB\n", "placeholder"},
        {"translated placeholder", "Q\t{{JUGADOR}}\tB\n", "placeholder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = FindTextProblems(ParseCardFile(c.bytes).rows);
        if (*c.expected == '\0') {
            EXPECT_TRUE(problems.empty()) << c.name << Join(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.name << Join(problems);
            EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.name << ": " << problems[0];
        }
    }
}

TEST(StockCardChecks, CountsCardsByChoicesAndPlaceholders) {
    const ParsedSet parsed = ParseCardFile(
        "What would I take?\tA book\tI would take @@\n"
        "I think @@ is late\tTrue\tFalse\n"
        "I would ask\tA\tB\tC\tD\tWhat does @@ think?\tIs @@ honest?\tE\n"
        "Name it\t{{CURRENT_PLAYER}}'s\t{{CURRENT_PLAYER}}'s Tavern\n"
        "Too many\t@@\tWith @@\tFor @@\n");
    ASSERT_TRUE(parsed.problems.empty()) << Join(parsed.problems);
    const SetCounts counts = CountSet(parsed.rows);
    EXPECT_EQ(counts.cards, 5);
    EXPECT_EQ(counts.byChoices, (std::map<int, int>{{2, 3}, {3, 1}, {7, 1}}));
    EXPECT_EQ(counts.titlesWithPlayer, 1);
    EXPECT_EQ(counts.cardsWithPlayerChoice, 3);
    EXPECT_EQ(counts.cardsWithTwoPlayerChoices, 1);
    EXPECT_EQ(counts.cardsWithMoreThanTwoPlayerChoices, 1);
    EXPECT_EQ(counts.cardsWithCurrentPlayerChoice, 1);
}

// Each row of the table must add up: its columns by number of choices cover
// every card of the set.
TEST(StockCardChecks, TableRowsAddUp) {
    for (const ExpectedSet& set : kSets) {
        int sum = 0;
        for (int n : set.byChoices) sum += n;
        EXPECT_EQ(sum, set.cards) << set.name;
    }
}

// Only the nine card languages have a file, under their interface language
// code; anything else there would never be loaded.
TEST(StockCardFiles, OnlyTheNineCardLanguagesHaveFiles) {
    std::set<std::string> expected;
    for (const ExpectedSet& set : kSets) expected.insert(PathOf(set.code));
    for (std::string_view path : engine::ListEmbeddedFiles()) {
        if (path.starts_with("game/model/stockcards/")) {
            EXPECT_TRUE(expected.count(std::string(path))) << "unexpected card file " << path;
        }
    }
    // English is the set every other interface language falls back to.
    EXPECT_TRUE(IsListed(PathOf("en"))) << "the English card set is missing";
}

// ---------------------------------------------------------------------------
// Every card set that exists, against its row of the table.

class StockCardSetTest : public testing::TestWithParam<ExpectedSet> {
protected:
    void SetUp() override {
        const ExpectedSet& set = GetParam();
        const std::string path = PathOf(set.code);
        if (!IsListed(path)) GTEST_SKIP() << "no " << set.name << " card set yet (" << path << ")";
        parsed_ = ParseCardFile(engine::GetEmbeddedFile(path));
    }

    ParsedSet parsed_;
};

TEST_P(StockCardSetTest, FileIsWellFormed) {
    EXPECT_TRUE(parsed_.problems.empty()) << GetParam().name << Join(parsed_.problems);
}

TEST_P(StockCardSetTest, TextsHaveNoFaults) {
    const std::vector<std::string> problems = FindTextProblems(parsed_.rows);
    EXPECT_TRUE(problems.empty()) << GetParam().name << Join(problems);
}

TEST_P(StockCardSetTest, CountsMatchTheTable) {
    const ExpectedSet& set = GetParam();
    const SetCounts counts = CountSet(parsed_.rows);
    EXPECT_EQ(counts.cards, set.cards) << set.name << ": cards";
    for (size_t i = 0; i < kChoiceCounts.size(); ++i) {
        const auto found = counts.byChoices.find(kChoiceCounts[i]);
        const int actual = found == counts.byChoices.end() ? 0 : found->second;
        EXPECT_EQ(actual, set.byChoices[i]) << set.name << ": cards with " << kChoiceCounts[i] << " choices";
    }
    for (const auto& [choices, cards] : counts.byChoices) {
        EXPECT_TRUE(std::find(kChoiceCounts.begin(), kChoiceCounts.end(), choices) != kChoiceCounts.end())
            << set.name << ": " << cards << " card(s) with " << choices << " choices";
    }
    EXPECT_EQ(counts.titlesWithPlayer, set.titlesWithPlayer) << set.name << ": titles with \"@@\"";
    EXPECT_EQ(counts.cardsWithPlayerChoice, set.cardsWithPlayerChoice)
        << set.name << ": cards with a \"@@\" choice";
    EXPECT_EQ(counts.cardsWithCurrentPlayerChoice, set.cardsWithCurrentPlayerChoice)
        << set.name << ": cards with a \"{{CURRENT_PLAYER}}\" choice";
}

TEST_P(StockCardSetTest, FirstCardIsTheDesertIsland) {
    ASSERT_FALSE(parsed_.rows.empty());
    const Row& first = parsed_.rows.front();
    ASSERT_EQ(first.choices.size(), 5u) << GetParam().name;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(Holds(first.choices[i], PLAYER))
            << GetParam().name << ": \"" << first.choices[i] << "\"";
    }
    EXPECT_TRUE(Holds(first.choices[4], PLAYER)) << GetParam().name << ": \"" << first.choices[4] << "\"";
    EXPECT_FALSE(Holds(first.title, PLAYER)) << GetParam().name;
}

// A "@@" title names one other player; the one card with two "@@" choices
// has seven or eight choices, so preparing it drops both of them and deals
// five of the rest.
TEST_P(StockCardSetTest, PlayerPlaceholderRules) {
    const ExpectedSet& set = GetParam();
    const SetCounts counts = CountSet(parsed_.rows);
    EXPECT_EQ(counts.titlesWithPlayer, 1) << set.name << ": titles with \"@@\"";
    EXPECT_EQ(counts.cardsWithTwoPlayerChoices, set.cardsWithTwoPlayerChoices)
        << set.name << ": cards with two \"@@\" choices";
    EXPECT_EQ(counts.cardsWithMoreThanTwoPlayerChoices, 0) << set.name << ": cards with three or more";
    for (const Row& row : parsed_.rows) {
        if (CountChoicesWith(row, PLAYER) == 2) {
            EXPECT_TRUE(row.choices.size() == 7 || row.choices.size() == 8)
                << set.name << " line " << row.line << ": " << row.choices.size() << " choices";
        }
    }
}

std::string SetName(const testing::TestParamInfo<ExpectedSet>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, StockCardSetTest, testing::ValuesIn(kSets), SetName);

// ---------------------------------------------------------------------------
// The English set: its fixed rows and its own rules.

class EnglishStockCardsTest : public testing::Test {
protected:
    void SetUp() override {
        const ParsedSet parsed = ParseCardFile(engine::GetEmbeddedFile(PathOf("en")));
        rows_ = parsed.rows;
        ASSERT_EQ(rows_.size(), 137u);
    }

    std::vector<Row> rows_;
};

TEST_F(EnglishStockCardsTest, TellingRowsStandAtTheirPositions) {
    struct Telling {
        size_t position;
        const char* title;
        std::vector<std::string> choices;  // empty: checked by its own test
    };
    const std::vector<Telling> telling = {
        {0,
         "What would I take to a desert island?",
         {"A book", "A radio", "A soccer ball", "A knife", "I would take @@"}},
        {1,
         "If I won the lottery and I had to share the prize with somebody, I would rather give half of it to",
         {"@@", "An NGO"}},
        {3, "I think that, recently, @@ has gained weight", {"True", "False"}},
        {4,
         "If I opened a restaurant, I would name it",
         {"{{CURRENT_PLAYER}}'s", "{{CURRENT_PLAYER}}'s Tavern", "{{CURRENT_PLAYER}}'s Palace",
          "Mc {{CURRENT_PLAYER}}s", "Foster's {{CURRENT_PLAYER}}"}},
        {10, "I would rather go partying with", {"@@", "Nobody"}},
        {22, "I think that the winner in a cake eating competition would be", {"Me", "@@"}},
        {24, "If I could know the real answer to a question, I would ask", {}},
        {32, "I would like to be famous", {"True", "False"}},
        {34, "I would rather have dinner with", {}},
        {56, "Beach or mountain?", {"Beach", "Mountain"}},
    };
    for (const Telling& row : telling) {
        const Row& card = rows_[row.position];
        EXPECT_EQ(card.title, row.title) << "position " << row.position;
        if (!row.choices.empty()) {
            EXPECT_EQ(card.choices, row.choices) << "position " << row.position;
        }
    }
}

TEST_F(EnglishStockCardsTest, RealQuestionCardHasItsPlayerChoicesFifthAndSixth) {
    const Row& card = rows_[24];
    ASSERT_EQ(card.choices.size(), 7u);
    for (size_t i = 0; i < card.choices.size(); ++i) {
        EXPECT_EQ(Holds(card.choices[i], PLAYER), i == 4 || i == 5)
            << "choice " << i + 1 << ": " << card.choices[i];
        EXPECT_TRUE(card.choices[i].ends_with("?")) << "choice " << i + 1 << " is not a question";
    }
}

// The famous-people cards rely on the reduction to five random choices: no
// placeholder, and only there are 16 or 20 choices.
TEST_F(EnglishStockCardsTest, DinnerCardsNameOnlyGuests) {
    std::vector<size_t> longCards;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].choices.size() > 8) longCards.push_back(i);
    }
    ASSERT_EQ(longCards.size(), 2u);
    EXPECT_EQ(longCards[0], 34u);
    EXPECT_EQ(rows_[34].choices.size(), 20u);
    const Row& other = rows_[longCards[1]];
    EXPECT_EQ(other.choices.size(), 16u);
    EXPECT_NE(other.title.find("dinner with"), std::string::npos) << other.title;
    for (size_t index : longCards) {
        for (const std::string& choice : rows_[index].choices) {
            EXPECT_FALSE(Holds(choice, PLAYER) || Holds(choice, CURRENT_PLAYER)) << choice;
        }
    }
}

// Apart from the real-question card, whose "@@" choices are meant to fall
// away, a card with a "@@" choice must keep room for at least one other
// player's name, or preparing it silently drops the choice.
TEST_F(EnglishStockCardsTest, PlayerChoicesSurvivePreparation) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (i == 24 || CountChoicesWith(rows_[i], PLAYER) == 0) continue;
        EXPECT_LE(rows_[i].choices.size(), 5u) << "position " << i << ": " << rows_[i].title;
        EXPECT_EQ(CountChoicesWith(rows_[i], PLAYER), 1) << "position " << i;
    }
}

TEST_F(EnglishStockCardsTest, FourCardsAreTitledIWouldRather) {
    const auto count = std::count_if(rows_.begin(), rows_.end(),
                                     [](const Row& row) { return row.title == "I would rather"; });
    EXPECT_EQ(count, 4);
}

}  // namespace
