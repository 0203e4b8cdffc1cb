#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/resources/EmbeddedFiles.h"
#include "game/text/TextCatalogue.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;
using Layer = CatalogueLayer;

const CatalogueKey FIXTURE_KEYS[] = {
    {"Yes", Layer::Framework},
    {"Title", Layer::Framework},
    {"Greeting", Layer::Game},
    {"Thanks", Layer::Game},
};

// A small catalogue: Spanish has its own "Yes" and an own empty "Thanks";
// French has only "Greeting".
class TextCatalogueFixture : public ::testing::Test {
protected:
    TextCatalogueFixture() : catalogue(FIXTURE_KEYS) {
        catalogue.LoadDefaultTexts("Yes\tYes\nTitle\tSettings\nGreeting\tHello\\nthere\nThanks\t\n",
                                   "en.tsv");
        catalogue.LoadLanguageTexts(L::Spanish, "Yes\tSí\nThanks\t\n", "es.tsv");
        catalogue.LoadLanguageTexts(L::French, "Greeting\tBonjour\n", "fr.tsv");
    }

    std::string Text(const char* key, Layer layer, L language) {
        const std::string* text = catalogue.FindText(key, layer, language);
        return text == nullptr ? "<none>" : *text;
    }

    TextCatalogue catalogue;
};

TEST_F(TextCatalogueFixture, OwnTextsWinAndMissingOnesFallBackToTheDefault) {
    struct Case {
        const char* key;
        Layer layer;
        L language;
        const char* expected;
    };
    const Case cases[] = {
        {"Yes", Layer::Framework, L::Spanish, "Sí"},
        {"Yes", Layer::Framework, L::French, "Yes"},
        {"Yes", Layer::Framework, L::German, "Yes"},  // no file at all
        {"Yes", Layer::Framework, L::English, "Yes"},
        {"Greeting", Layer::Game, L::French, "Bonjour"},
        {"Greeting", Layer::Game, L::Spanish, "Hello\nthere"},
        {"Thanks", Layer::Game, L::Spanish, ""},  // an own empty text stays empty
        {"Thanks", Layer::Game, L::English, ""},
        {"Title", Layer::Framework, L::Latvian, "Settings"},
        {"Title", Layer::Framework, static_cast<L>(77), "Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(static_cast<int>(c.language)));
        EXPECT_EQ(Text(c.key, c.layer, c.language), c.expected);
    }
    EXPECT_TRUE(catalogue.HasOwnText("Thanks", L::Spanish));
    EXPECT_FALSE(catalogue.HasOwnText("Thanks", L::French));
    EXPECT_TRUE(catalogue.GetLog().empty());
}

TEST_F(TextCatalogueFixture, UnknownKeysAndKeysOfTheOtherLayerAreNotFound) {
    EXPECT_EQ(catalogue.FindText("Nope", Layer::Framework, L::English), nullptr);
    EXPECT_EQ(catalogue.FindText("Nope", Layer::Game, L::English), nullptr);
    EXPECT_EQ(catalogue.FindText("yes", Layer::Framework, L::English), nullptr);  // case-sensitive
    EXPECT_EQ(catalogue.FindText("Yes", Layer::Game, L::Spanish), nullptr);
    EXPECT_EQ(catalogue.FindText("Greeting", Layer::Framework, L::French), nullptr);
    EXPECT_EQ(catalogue.GetLayer("Greeting"), Layer::Game);
    EXPECT_FALSE(catalogue.GetLayer("").has_value());
}

TEST_F(TextCatalogueFixture, SortedKeysListTheTable) {
    std::vector<std::string_view> expected = {"Greeting", "Thanks", "Title", "Yes"};
    EXPECT_EQ(catalogue.GetSortedKeys(), expected);
}

TEST(TextCatalogueTest, MalformedLinesAreSkippedAndLogged) {
    TextCatalogue catalogue(FIXTURE_KEYS);
    catalogue.LoadDefaultTexts("Yes\tYes\nTitle\tSettings\nGreeting\tHello\nThanks\tThanks\n", "en.tsv");
    catalogue.LoadLanguageTexts(L::Italian,
                                "\xEF\xBB\xBFYes\tSì\r\n"  // byte-order mark and CR: fine
                                "\n"                       // blank line: fine
                                "Title Impostazioni\n"     // no tab
                                "Greeting\tCiao\tciao\n"   // second tab
                                "\tVuoto\n"                // empty key
                                "Unknown\tSconosciuto\n"   // not a catalogue key
                                "Yes\tDi nuovo\n"          // repeated key
                                "Thanks\tGrazie",          // no final newline: fine
                                "it.tsv");
    EXPECT_EQ(*catalogue.FindText("Yes", Layer::Framework, L::Italian), "Sì");
    EXPECT_EQ(*catalogue.FindText("Title", Layer::Framework, L::Italian), "Settings");
    EXPECT_EQ(*catalogue.FindText("Greeting", Layer::Game, L::Italian), "Hello");
    EXPECT_EQ(*catalogue.FindText("Thanks", Layer::Game, L::Italian), "Grazie");

    const std::vector<std::string>& log = catalogue.GetLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_NE(log[0].find("it.tsv:3:"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("no tab"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("it.tsv:4:"), std::string::npos) << log[1];
    EXPECT_NE(log[2].find("empty key"), std::string::npos) << log[2];
    EXPECT_NE(log[3].find("\"Unknown\""), std::string::npos) << log[3];
    EXPECT_NE(log[4].find("repeated"), std::string::npos) << log[4];
}

TEST(TextCatalogueTest, MissingDefaultsAreLoggedAndReadAsEmpty) {
    TextCatalogue catalogue(FIXTURE_KEYS);
    catalogue.LoadDefaultTexts("Yes\tYes\nGreeting\tHello\n", "en.tsv");
    EXPECT_EQ(*catalogue.FindText("Title", Layer::Framework, L::English), "");
    ASSERT_EQ(catalogue.GetLog().size(), 2u);
    EXPECT_NE(catalogue.GetLog()[0].find("\"Title\""), std::string::npos);
    EXPECT_NE(catalogue.GetLog()[1].find("\"Thanks\""), std::string::npos);
}

TEST(TextCatalogueTest, LanguagesWithoutACodeHaveNoOwnTexts) {
    TextCatalogue catalogue(FIXTURE_KEYS);
    catalogue.LoadDefaultTexts("Yes\tYes\nTitle\tT\nGreeting\tG\nThanks\tX\n", "en.tsv");
    catalogue.LoadLanguageTexts(L::English, "Yes\tYep\n", "en2.tsv");
    catalogue.LoadLanguageTexts(L::Latvian, "Yes\tJā\n", "lv.tsv");
    catalogue.LoadLanguageTexts(static_cast<L>(-3), "Yes\tBad\n", "bad.tsv");
    EXPECT_EQ(*catalogue.FindText("Yes", Layer::Framework, L::English), "Yes");
    EXPECT_EQ(*catalogue.FindText("Yes", Layer::Framework, L::Latvian), "Yes");
}

TEST(TextCatalogueTest, EscapesReadAndWriteBack) {
    struct Case {
        const char* written;
        const char* text;
    };
    const Case cases[] = {
        {"a\\nb", "a\nb"},  {"tab\\there", "tab\there"}, {"back\\\\slash", "back\\slash"},
        {"\\\\n", "\\n"},   {"plain", "plain"},          {"", ""},
        {"end\\", "end\\"}, {"\\q stays", "\\q stays"},  {"\\n\\n", "\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(TextCatalogue::UnescapeText(c.written), c.text);
    }
    for (const char* text : {"a\nb", "tab\there", "back\\slash", "\\n", "two\n\nbreaks"}) {
        EXPECT_EQ(TextCatalogue::UnescapeText(TextCatalogue::EscapeText(text)), text);
        EXPECT_EQ(TextCatalogue::EscapeText(text).find('\n'), std::string::npos);
    }
}

// Every character the dump writes as an escape reads back as itself, alone,
// between letters, doubled, and next to the other escapes; the written form
// never holds the raw character (a line break, a carriage return that a
// line reader would strip, or a tab that splits key from text).
TEST(TextCatalogueTest, EveryEscapedCharacterRoundTrips) {
    struct Case {
        char character;
        const char* escape;
    };
    const Case cases[] = {{'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}, {'\\', "\\\\"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escape);
        const std::string alone(1, c.character);
        EXPECT_EQ(TextCatalogue::EscapeText(alone), c.escape);
        EXPECT_EQ(TextCatalogue::UnescapeText(c.escape), alone);
        for (const std::string& text :
             {alone, "a" + alone + "b", alone + alone, alone + "\r\n\t\\" + alone}) {
            const std::string written = TextCatalogue::EscapeText(text);
            EXPECT_EQ(TextCatalogue::UnescapeText(written), text);
            for (char raw : {'\n', '\r', '\t'}) EXPECT_EQ(written.find(raw), std::string::npos);
        }
    }
    // A Windows line end inside a text survives the dump and the reload.
    EXPECT_EQ(TextCatalogue::UnescapeText(TextCatalogue::EscapeText("one\r\ntwo")), "one\r\ntwo");
}

// The English file is the program's own data: it must cover exactly the key
// table, one line per key, without anything the loader would skip.
TEST(TextCatalogueTest, EnglishFileHoldsEveryKeyOnce) {
    std::string_view file = engine::GetEmbeddedFile("game/text/catalogue/en.tsv");
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(file.ends_with('\n'));
    TextCatalogue catalogue(GetCatalogueKeys());
    catalogue.LoadDefaultTexts(file, "en.tsv");
    for (const std::string& line : catalogue.GetLog()) ADD_FAILURE() << line;
    EXPECT_EQ(static_cast<size_t>(std::count(file.begin(), file.end(), '\n')), GetCatalogueKeys().size());
}

TEST(TextCatalogueTest, KeyTableHasUniqueKeysInBothLayers) {
    std::set<std::string_view> names;
    int framework = 0;
    int game = 0;
    for (const CatalogueKey& key : GetCatalogueKeys()) {
        EXPECT_TRUE(names.insert(key.name).second) << key.name;
        (key.layer == Layer::Framework ? framework : game)++;
    }
    // 39 of the framework's screens and 14 credits of the libraries and
    // fonts the about screen names.
    EXPECT_EQ(framework, 53);
    // 84 texts of the game's screens (the last, the settings screen's sound
    // switch) and 19 of the user-card buttons and of sharing a card group.
    EXPECT_EQ(game, 103);
}

}  // namespace
}  // namespace zelvi
