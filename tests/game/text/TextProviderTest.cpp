/*
 * Looks up catalogue texts by key with no host registered and compares them with full strings,
 * with fragments, or with texts put together again from the catalogue. The language and the stock
 * card counter are static state of the providers, so the fixture puts both back after each test.
 * Most lookups in another language go through In, which switches the language for one call. A key
 * runs from GetText through the framework entries and on to the game layer, with placeholders
 * filled on the way. The last two tests skip the lookup and call the template expander and the
 * rounding function directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/text/AppTextProvider.h"
#include "game/text/CatalogueComposer.h"
#include "game/text/TextCatalogue.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

// These tests run without an application object: the catalogue then reads
// the language set with SetLanguageWithoutApp and goes to the game layer
// directly.
class TextProviderTest : public ::testing::Test {
protected:
    // The language is static and outlives a test, so each test starts from English whatever ran
    // before it.
    void SetUp() override { TextProvider::SetLanguageWithoutApp(L::English); }
    // The counters installed by the tests are lambdas that hold references to local variables.
    // Removing the counter here keeps it from being called after those variables are gone, and it
    // gives the test without a counter its starting point.
    void TearDown() override {
        TextProvider::SetLanguageWithoutApp(L::English);
        AppTextProvider::SetStockCardCounter(nullptr);
    }

    // Looks one key up in the given language and then sets English again, not the language that
    // was set before. Tests rely on this when they compare In(...) with a plain GetText, which
    // then reads English.
    static std::string In(L language, const std::string& key) {
        TextProvider::SetLanguageWithoutApp(language);
        std::string text = TextProvider::GetText(key);
        TextProvider::SetLanguageWithoutApp(L::English);
        return text;
    }
};

// Expected both as the plain AboutGpgsActualUrl entry and as the link that closes AboutGpgs in
// English and Spanish.
const std::string GAMES_PRIVACY_URL = std::string(ZELVI_PRIVACY_URL_PREFIX) + "zelvi";

TEST_F(TextProviderTest, ComposedEntriesInEnglish) {
    struct Case {
        const char* key;
        // A std::string, because some expected texts are joined at run time from constants such as
        // the contact address.
        std::string expected;
    };
    // The entries are checked as finished text: the limits 180 and 120, the store name and the
    // link colour must already stand in the result.
    const Case cases[] = {
        {"AboutHelpUs", std::string("Found a bug? Please help us fix it at\n") + ZELVI_CONTACT_ADDRESS},
        {"AppEmail", ZELVI_CONTACT_ADDRESS},
        {"AppFeedbackSubject", "About Zelvi"},
        {"FeedbackRateDesc",
         "Would you like to rate the app in Google Play? It helps us improve the app and reach more people."},
        {"StoreName", "Google Play"},
        {"CopyLogToClipboard",
         "Touch <color=aqua>here</color> to copy debug information to the clipboard. If you want, you can "
         "send "
         "us this information to help if you have a problem with the app"},
        {"AboutGpgsActualUrl", GAMES_PRIVACY_URL},
        {"EditCardErrorQuestionTooLong", "The question is too long (max 180 characters)"},
        {"EditCardErrorAnswerTooLong", "One of the answers is too long (max 120 characters)"},
        {"TextBand3title", "Do you think that you really know your friends?"},
        {"SoundUserAdd", "Add new sound (mp3, wav, ogg)"},
        // Card placeholders in braces are text, not catalogue placeholders.
        {"EditCardErrorAnswerCurrentPlayer", "You cannot use {{CURRENT_PLAYER}} in the answers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TextProvider::GetText(c.key), c.expected);
    }
}

TEST_F(TextProviderTest, GamingServicesTextEndsWithThePolicyLink) {
    std::string text = TextProvider::GetText("AboutGpgs");
    EXPECT_TRUE(text.starts_with("GAMING SERVICES\n")) << text;
    EXPECT_TRUE(text.ends_with(TextProvider::FormatLink(GAMES_PRIVACY_URL))) << text;
    // The expander leaves a name it does not know in its braces, so a brace left in this text
    // would mean a placeholder that was not filled.
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
}

TEST_F(TextProviderTest, CopyrightNamesTheMaker) {
    std::string text = TextProvider::GetText("AboutCopyright");
    EXPECT_NE(text.find(ZELVI_COMPANY_NAME), std::string::npos) << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
}

// The caption says "more than", so the number shown has to be strictly below the count: 137 gives
// 130, but 130 gives 120, because there are not more than 130 cards. In the same way 11 gives 10
// and 10 gives 0.
TEST_F(TextProviderTest, StockCardCaptionRoundsBelowTheCount) {
    struct Case {
        int cards;
        const char* expected;
    };
    const Case cases[] = {{137, "130"}, {130, "120"}, {131, "130"}, {109, "100"}, {11, "10"}, {10, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        // The counter refers to the loop's current case. Each round installs a new one before the
        // lookup, so the caption is built from that round's count.
        AppTextProvider::SetStockCardCounter([&c](L) { return c.cards; });
        EXPECT_EQ(TextProvider::GetText("TextBand2title"),
                  std::string("There are more than ") + c.expected + " questions");
    }
}

TEST_F(TextProviderTest, StockCardCaptionAsksTheCounterForTheCurrentLanguage) {
    // Starts as Unknown, so the check for Spanish passes only if the counter was really called,
    // and with the language of the lookup.
    L asked = L::Unknown;
    AppTextProvider::SetStockCardCounter([&asked](L language) {
        asked = language;
        return 137;
    });
    std::string spanish = In(L::Spanish, "TextBand2title");
    EXPECT_EQ(asked, L::Spanish);
    EXPECT_NE(spanish.find("130"), std::string::npos) << spanish;
    // The caption's number stands at {0} in the text. Finding 130 and no {0} shows that the number
    // took its place.
    EXPECT_EQ(spanish.find("{0}"), std::string::npos) << spanish;
}

TEST_F(TextProviderTest, WithoutACounterTheCountIsZero) {
    // No counter is installed in this test, and TearDown has removed that of any earlier test.
    EXPECT_EQ(AppTextProvider::CountStockCards(L::English), 0);
}

TEST_F(TextProviderTest, ComposedEntriesInSpanish) {
    EXPECT_NE(In(L::Spanish, "CopyLogToClipboard").find(TextProvider::FormatLink("aquí")), std::string::npos);
    for (const char* key : {"EditCardErrorQuestionTooLong", "EditCardErrorAnswerTooLong"}) {
        SCOPED_TRACE(key);
        std::string spanish = In(L::Spanish, key);
        // In has set English again by now, so this compares Spanish with English. Equal texts
        // would mean that the lookup fell back to English.
        EXPECT_NE(spanish, TextProvider::GetText(key));
        EXPECT_EQ(spanish.find('{'), std::string::npos) << spanish;
    }
    EXPECT_NE(In(L::Spanish, "EditCardErrorQuestionTooLong").find("180"), std::string::npos);
    EXPECT_NE(In(L::Spanish, "EditCardErrorAnswerTooLong").find("120"), std::string::npos);
    // Both keys must show the same sentence, so the band title has to follow the start description
    // in Spanish too.
    EXPECT_EQ(In(L::Spanish, "TextBand3title"), In(L::Spanish, "StartDescription"));
    EXPECT_TRUE(In(L::Spanish, "SoundUserAdd").ends_with(" (mp3, wav, ogg)"));
    EXPECT_NE(In(L::Spanish, "AboutHelpUs").find(ZELVI_CONTACT_ADDRESS), std::string::npos);
    EXPECT_NE(In(L::Spanish, "AppFeedbackSubject").find("Zelvi"), std::string::npos);
    std::string gamingServices = In(L::Spanish, "AboutGpgs");
    EXPECT_NE(gamingServices, TextProvider::GetText("AboutGpgs"));
    EXPECT_TRUE(gamingServices.ends_with(TextProvider::FormatLink(GAMES_PRIVACY_URL))) << gamingServices;
}

TEST_F(TextProviderTest, FeedbackSubjectNamesTheApp) {
    // Korean and Polish use the name alone; the others put it in a phrase.
    EXPECT_EQ(In(L::Korean, "AppFeedbackSubject"), "Zelvi");
    EXPECT_EQ(In(L::Polish, "AppFeedbackSubject"), "Zelvi");
    for (L language : {L::German, L::French, L::Japanese, L::Russian}) {
        // Two checks are needed: the subject contains the name, and it is more than the name
        // alone.
        std::string subject = In(language, "AppFeedbackSubject");
        EXPECT_NE(subject, "Zelvi");
        EXPECT_NE(subject.find("Zelvi"), std::string::npos) << subject;
    }
}

// The expected text is built here step by step: take the raw Japanese text, fill its placeholders,
// then cut it into lines of 15. Filling comes first, because the filled-in words change the number
// of characters and so the places of the breaks.
TEST_F(TextProviderTest, JapaneseFeedbackTextsAreCutIntoLinesOfFifteen) {
    for (const char* key : {"FeedbackContactDesc", "FeedbackRateDesc"}) {
        SCOPED_TRACE(key);
        const std::string* own =
            TextCatalogue::Embedded().FindText(key, CatalogueLayer::Framework, L::Japanese);
        // The pointer is dereferenced below, so the test has to stop here if the key has no text.
        ASSERT_NE(own, nullptr);
        // Makes sure that the text is Japanese and not the English fall-back, which would make the
        // comparison below meaningless.
        ASSERT_TRUE(TextCatalogue::Embedded().HasOwnText(key, L::Japanese));
        std::string filled = ComposeCatalogueText("", *own, L::Japanese);
        EXPECT_EQ(In(L::Japanese, key), QuorvelTools::FormatChineseOrJapaneseText(filled, 15));
        // The comparison above would also hold for a text too short to be cut. This shows that at
        // least one break was made.
        EXPECT_NE(In(L::Japanese, key).find('\n'), std::string::npos);
    }
    // Other languages are left to the widget's own wrapping.
    EXPECT_EQ(In(L::German, "FeedbackContactDesc").find('\n'), std::string::npos);
}

TEST_F(TextProviderTest, FallBackRules) {
    // An own empty text stays empty; a language without one gets English.
    EXPECT_EQ(In(L::French, "EditCardErrorQuestionCurrentPlayer"), "");
    // German has no text for this key and shows the English one, whereas the French entry exists
    // and is empty, and so it is kept.
    EXPECT_EQ(In(L::German, "EditCardErrorQuestionCurrentPlayer"),
              "You cannot use {{CURRENT_PLAYER}} in the question");
    // Empty in English itself, so an empty answer here does not mean that the key is unknown.
    EXPECT_EQ(In(L::English, "AboutThanks"), "");
    EXPECT_EQ(In(L::Spanish, "AboutThanks"), "");
    EXPECT_EQ(In(L::Latvian, "Yes"), "Yes");
    EXPECT_EQ(In(L::Unknown, "StartPlay"), "PLAY");
    // A number outside the named languages, as a cast can produce, must be answered like Unknown,
    // in English.
    EXPECT_EQ(In(static_cast<L>(99), "StartPlay"), "PLAY");
}

TEST_F(TextProviderTest, AppNameIsTheSameInEveryLanguage) {
    // Goes through the language values by number, so a language added within the count is covered
    // without a change here.
    for (int i = 0; i < QUORVEL_LANGUAGE_COUNT; ++i) {
        EXPECT_EQ(In(static_cast<L>(i), "AppName"), "Zelvi") << i;
    }
}

TEST_F(TextProviderTest, UnknownKeysAndWrongLayersAnswerEmpty) {
    EXPECT_EQ(TextProvider::GetText("NoSuchKey"), "");
    EXPECT_EQ(TextProvider::GetText(""), "");
    EXPECT_EQ(TextProvider::GetText("appname"), "");  // keys are case-sensitive
    // Keys are matched exactly: the trailing space is not trimmed away, so this key is unknown.
    EXPECT_EQ(TextProvider::GetText("AppName "), "");
    // The game layer does not answer framework keys...
    EXPECT_EQ(AppTextProvider::GetAppSpecificText("Yes"), "");
    EXPECT_EQ(AppTextProvider::GetAppSpecificText("NoSuchKey"), "");
    // ...but the framework lookup reaches the game layer.
    EXPECT_EQ(TextProvider::GetText("StartPlay"), "PLAY");
    EXPECT_EQ(TextProvider::GetText("Yes"), "Yes");
    EXPECT_EQ(AppTextProvider::GetAppSpecificText("StartPlay"), "PLAY");
}

TEST_F(TextProviderTest, FormatLinkAndLanguageNames) {
    EXPECT_EQ(TextProvider::FormatLink("here"), "<color=aqua>here</color>");
    EXPECT_EQ(TextProvider::FormatLink(""), "<color=aqua></color>");
    EXPECT_EQ(TextProvider::GetLanguageName(L::Spanish), "Español");
    // A language without a name of its own answers "English", which agrees with the English texts
    // it shows. The same goes for a number cast to a language.
    EXPECT_EQ(TextProvider::GetLanguageName(L::Latvian), "English");
    EXPECT_EQ(TextProvider::GetLanguageName(static_cast<L>(32)), "English");
    EXPECT_EQ(TextProvider::storeName, "Google Play");
}

TEST(CatalogueTemplateTest, PlaceholdersAreFilledAndEverythingElseStays) {
    // The callback has three kinds of answer. A value replaces the placeholder, an empty string
    // removes it, and nullopt means an unknown name, which leaves the braces and the name in the
    // text.
    auto values = [](std::string_view name) -> std::optional<std::string> {
        if (name == "A") return "x";
        if (name == "Url") return "http://u";
        if (name == "Empty") return "";
        return std::nullopt;
    };
    struct Case {
        const char* text;
        const char* expected;
    };
    // In {{A}} only the inner {A} is a placeholder, so the outer braces stay and the result is
    // {x}. In {link:{Url}} the inner placeholder is filled before the link is wrapped around it,
    // and in {link:a {B} b} the brace that closes {B} does not end the link. Unclosed forms stay
    // as written, and "link" counts in lower case only.
    const Case cases[] = {
        {"plain", "plain"},
        {"{A}", "x"},
        {"{A}{A} and {A}", "xx and x"},
        {"{Empty}.", "."},
        {"{B}", "{B}"},
        {"{{CURRENT_PLAYER}}", "{{CURRENT_PLAYER}}"},
        {"{{A}}", "{x}"},
        {"{}", "{}"},
        {"{A", "{A"},
        {"A}", "A}"},
        {"{link:here}", "<color=aqua>here</color>"},
        {"go {link:{Url}} now", "go <color=aqua>http://u</color> now"},
        {"{link:a {B} b}", "<color=aqua>a {B} b</color>"},
        {"{link:open", "{link:open"},
        {"{link:}", "<color=aqua></color>"},
        {"{LINK:x}", "{LINK:x}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandCatalogueTemplate(c.text, values), c.expected);
    }
}

TEST(CatalogueTemplateTest, RoundedStockCardCount) {
    EXPECT_EQ(RoundedStockCardCount(137), 130);
    EXPECT_EQ(RoundedStockCardCount(130), 120);
    // One card still gives 0, the multiple of ten below it. With no cards the answer is 0 as well
    // and does not become negative.
    EXPECT_EQ(RoundedStockCardCount(1), 0);
    EXPECT_EQ(RoundedStockCardCount(0), 0);
}

}  // namespace
}  // namespace zelvi
