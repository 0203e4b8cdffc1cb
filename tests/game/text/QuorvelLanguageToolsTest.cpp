/*
 * Pins down the language tables and conversions of QuorvelLanguageTools and the choice of language
 * at start-up. One table of expected values drives the tests of names and codes in both
 * directions; further tables cover device languages, locales and three-letter codes. The start-up
 * tests bring these together: a stored code decides first, then the device's language, then the
 * extended system language, with English as the last resort. Most tests are pure lookups, but the
 * test of the current language changes a setting held by TextProvider, which outlives the call
 * that sets it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextProvider.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

// One expected row for each enumeration member; several tests walk the same rows so that the
// conversions are held against a single source.
struct LanguageRow {
    // Written out as a number so that inserting or reordering members of the enumeration fails the
    // test instead of silently shifting the values.
    int value;
    L language;
    const char* code;  // "" for the members stored under the default
    // The property-list code, which can differ from the stored code: Norwegian is "no" when stored
    // but "nb" here, and Simplified Chinese is "zhHans" against "zh-Hans". It is empty where the
    // language has none, as for Bulgarian and Serbian.
    const char* plist;
    // Latvian and Unknown have no name of their own and show "English".
    const char* nativeName;
};

const LanguageRow LANGUAGE_TABLE[] = {
    {0, L::Bengali, "bn", "bn", "বাংলা"},
    {1, L::Bulgarian, "bg", "", "Български"},
    {2, L::Catalan, "ca", "ca", "Català"},
    {3, L::SimplifiedChinese, "zhHans", "zh-Hans", "中文（简体）"},
    {4, L::TraditionalChinese, "zhHant", "zh-Hant", "中文（正體）"},
    {5, L::Croatian, "hr", "hr", "Hrvatski"},
    {6, L::Czech, "cs", "cs", "Čeština"},
    {7, L::Dutch, "nl", "nl", "Nederlands"},
    {8, L::English, "", "en", "English"},
    {9, L::French, "fr", "fr", "Français"},
    {10, L::German, "de", "de", "Deutsch"},
    {11, L::Greek, "el", "el", "Ελληνική"},
    {12, L::Hindi, "hi", "hi", "हिन्दी"},
    {13, L::Hungarian, "hu", "hu", "Magyar"},
    {14, L::Indonesian, "id", "id", "Bahasa Indonesia"},
    {15, L::Italian, "it", "it", "Italiano"},
    {16, L::Japanese, "ja", "ja", "日本語"},
    {17, L::Korean, "ko", "ko", "한국어"},
    {18, L::Latvian, "", "", "English"},
    {19, L::Norwegian, "no", "nb", "Norsk"},
    {20, L::Polish, "pl", "pl", "Polski"},
    {21, L::Portuguese, "pt", "pt", "Português"},
    {22, L::Romanian, "ro", "ro", "Română"},
    {23, L::Russian, "ru", "ru", "Русский"},
    {24, L::Serbian, "sr", "", "Srpski"},
    {25, L::Slovak, "sk", "sk", "Slovenčina"},
    {26, L::Spanish, "es", "es", "Español"},
    {27, L::Thai, "th", "th", "ไทย"},
    {28, L::Turkish, "tr", "tr", "Türkçe"},
    {29, L::Ukrainian, "uk", "uk", "Українська"},
    {30, L::Unknown, "", "", "English"},
    {31, L::Vietnamese, "vi", "vi", "Tiếng Việt"},
};

TEST(QuorvelLanguageToolsTest, EveryMemberHasItsValueCodePropertyListCodeAndNativeName) {
    // Catches a member added to the enumeration without a row here. The loop walks the table alone
    // and would not notice it.
    ASSERT_EQ(std::size(LANGUAGE_TABLE), static_cast<size_t>(QUORVEL_LANGUAGE_COUNT));
    for (const LanguageRow& row : LANGUAGE_TABLE) {
        SCOPED_TRACE(row.nativeName);
        EXPECT_EQ(static_cast<int>(row.language), row.value);
        // A member without a code returns whatever default the caller passes. The word "fallback"
        // is no language code, so it cannot be mistaken for a real result.
        std::string expectedCode = *row.code ? row.code : "fallback";
        EXPECT_EQ(QuorvelLanguageTools::LanguageToString(row.language, "fallback"), expectedCode);
        EXPECT_EQ(QuorvelLanguageTools::GetPListLanguageCode(row.language), row.plist);
        EXPECT_EQ(QuorvelLanguageTools::GetNativeName(row.language), row.nativeName);
    }
}

TEST(QuorvelLanguageToolsTest, EveryCodeReadsBackAsItsLanguage) {
    for (const LanguageRow& row : LANGUAGE_TABLE) {
        // English, Latvian and Unknown have no code to read back. An empty text would give the
        // default, not the row's language.
        if (!*row.code) continue;
        SCOPED_TRACE(row.code);
        // Unknown as the default makes an unrecognised code visible, since no row with a code
        // expects Unknown.
        EXPECT_EQ(QuorvelLanguageTools::StringToLanguage(row.code, L::Unknown), row.language);
        EXPECT_EQ(QuorvelLanguageTools::ParseLanguageCode(row.code), row.language);
    }
}

TEST(QuorvelLanguageToolsTest, CodesAreDistinct) {
    std::set<std::string> codes;
    for (const LanguageRow& row : LANGUAGE_TABLE) {
        // The empty default makes members without a code come back empty, so they are skipped
        // below instead of colliding with one another.
        std::string code = QuorvelLanguageTools::LanguageToString(row.language, "");
        if (!code.empty()) {
            EXPECT_TRUE(codes.insert(code).second) << code;
        }
    }
    // 32 members less the three without a code: English, Latvian and Unknown.
    EXPECT_EQ(codes.size(), 29u);
}

TEST(QuorvelLanguageToolsTest, StringToLanguageReadsExactCodesOnly) {
    struct Case {
        const char* text;
        L defaultLanguage;
        L expected;
    };
    // Text that is not exactly a stored code gives the caller's default. The two "en" rows show
    // it: the same text gives Spanish or English depending on the default alone. "zh" is the one
    // extra spelling here; it reads as Simplified Chinese although that language is stored as
    // "zhHans".
    const Case cases[] = {
        {"zh", L::English, L::SimplifiedChinese},
        {"en", L::Spanish, L::Spanish},  // English has no code of its own
        {"en", L::English, L::English},
        {"", L::English, L::English},
        {"EN", L::English, L::English},
        {"xx", L::English, L::English},
        {"ES", L::English, L::English},   // case-sensitive
        {" es", L::English, L::English},  // no trimming
        {"es ", L::English, L::English},
        {"zhhans", L::English, L::English},
        {"zh-Hans", L::English, L::English},  // the property-list code is not a stored code
        {"nb", L::English, L::English},
        {"de", L::English, L::German},
    };
    for (const Case& c : cases) {
        // The quotes make the empty text and the leading or trailing space visible in a failure
        // message.
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(QuorvelLanguageTools::StringToLanguage(c.text, c.defaultLanguage), c.expected);
    }
}

TEST(QuorvelLanguageToolsTest, ValuesOutsideTheEnumerationGetDefaults) {
    // The valid values run from 0 to 31, so -1 and 32 are the nearest ones outside on either side.
    // A number cast to the enumeration must not index past a table.
    for (int value : {-1, 32, 1000}) {
        auto language = static_cast<L>(value);
        EXPECT_EQ(QuorvelLanguageTools::LanguageToString(language, "en"), "en");
        EXPECT_EQ(QuorvelLanguageTools::GetPListLanguageCode(language), "");
        EXPECT_EQ(QuorvelLanguageTools::GetNativeName(language), "English");
    }
}

TEST(QuorvelLanguageToolsTest, ParseLanguageCodeAcceptsEnglishAndRejectsOtherText) {
    // Here "en" is recognised as such, unlike in StringToLanguage, because there is no default to
    // stand in for it. Text that is not a code gives an empty optional, so a caller can tell it
    // from English.
    EXPECT_EQ(QuorvelLanguageTools::ParseLanguageCode("en"), L::English);
    EXPECT_EQ(QuorvelLanguageTools::ParseLanguageCode("zh"), L::SimplifiedChinese);
    EXPECT_FALSE(QuorvelLanguageTools::ParseLanguageCode("EN").has_value());
    EXPECT_FALSE(QuorvelLanguageTools::ParseLanguageCode("").has_value());
    // Latvian is a member of the enumeration but has no code, so its usual two-letter code is
    // rejected too.
    EXPECT_FALSE(QuorvelLanguageTools::ParseLanguageCode("lv").has_value());
}

TEST(QuorvelLanguageToolsTest, DeviceLanguagesConvertToTheirInterfaceLanguage) {
    using D = DeviceLanguage;
    struct Case {
        D device;
        L expected;
    };
    // Several device languages may share one result: plain Chinese and Simplified Chinese both
    // give Simplified Chinese. Latvian converts to Latvian and not to Unknown, which matters at
    // start-up, where only Unknown leads to the question about the extended language.
    const Case cases[] = {
        {D::Bulgarian, L::Bulgarian},
        {D::Catalan, L::Catalan},
        {D::Chinese, L::SimplifiedChinese},
        {D::ChineseSimplified, L::SimplifiedChinese},
        {D::ChineseTraditional, L::TraditionalChinese},
        {D::Czech, L::Czech},
        {D::Dutch, L::Dutch},
        {D::English, L::English},
        {D::French, L::French},
        {D::German, L::German},
        {D::Greek, L::Greek},
        {D::Hungarian, L::Hungarian},
        {D::Indonesian, L::Indonesian},
        {D::Italian, L::Italian},
        {D::Japanese, L::Japanese},
        {D::Korean, L::Korean},
        {D::Latvian, L::Latvian},
        {D::Norwegian, L::Norwegian},
        {D::Polish, L::Polish},
        {D::Portuguese, L::Portuguese},
        {D::Romanian, L::Romanian},
        {D::Russian, L::Russian},
        {D::SerboCroatian, L::Serbian},
        {D::Slovak, L::Slovak},
        {D::Spanish, L::Spanish},
        {D::Thai, L::Thai},
        {D::Turkish, L::Turkish},
        {D::Ukrainian, L::Ukrainian},
        {D::Vietnamese, L::Vietnamese},
        // No interface language of their own, Hindi included: the extended
        // system language decides for it.
        {D::Afrikaans, L::Unknown},
        {D::Arabic, L::Unknown},
        {D::Basque, L::Unknown},
        {D::Belarusian, L::Unknown},
        {D::Danish, L::Unknown},
        {D::Estonian, L::Unknown},
        {D::Faroese, L::Unknown},
        {D::Finnish, L::Unknown},
        {D::Hebrew, L::Unknown},
        {D::Hindi, L::Unknown},
        {D::Icelandic, L::Unknown},
        {D::Lithuanian, L::Unknown},
        {D::Slovenian, L::Unknown},
        {D::Swedish, L::Unknown},
        {D::Unknown, L::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        EXPECT_EQ(QuorvelLanguageTools::Convert(c.device), c.expected);
    }
}

TEST(QuorvelLanguageToolsTest, LocalesReduceToDeviceLanguages) {
    using D = DeviceLanguage;
    struct Case {
        const char* locale;
        D expected;
    };
    // The language part is read without regard to case, "_" and "-" both separate, and an encoding
    // or modifier such as ".UTF-8" or "@euro" is ignored. For Chinese the script outranks the
    // region: "zh_CN" is Simplified, but "zh-Hant-CN" is Traditional. The older codes "iw" and
    // "in" still mean Hebrew and Indonesian, and both written forms of Norwegian, "nb" and "nn",
    // give the same language.
    const Case cases[] = {
        {"en_US", D::English},
        {"en", D::English},
        {"EN-gb", D::English},
        {"es_ES.UTF-8", D::Spanish},
        {"pt_BR", D::Portuguese},
        {"de_DE@euro", D::German},
        {"zh", D::Chinese},
        {"zh_CN", D::ChineseSimplified},
        {"zh_SG", D::ChineseSimplified},
        {"zh-Hans", D::ChineseSimplified},
        {"zh_TW", D::ChineseTraditional},
        {"zh_HK", D::ChineseTraditional},
        {"zh-Hant-CN", D::ChineseTraditional},
        {"sr", D::SerboCroatian},
        {"sr_Latn_RS", D::SerboCroatian},
        {"nb_NO", D::Norwegian},
        {"nn", D::Norwegian},
        {"iw_IL", D::Hebrew},
        {"in_ID", D::Indonesian},
        {"hi_IN", D::Hindi},
        {"hr_HR", D::Unknown},
        {"bn_BD", D::Unknown},
        {"lv_LV", D::Latvian},
        {"da_DK", D::Danish},
        {"", D::Unknown},
        {"_US", D::Unknown},
        {"xx", D::Unknown},
        {"C", D::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(QuorvelLanguageTools::DeviceLanguageFromLocale(c.locale), c.expected);
    }
}

TEST(QuorvelLanguageToolsTest, ExtendedLanguageKnowsHindiAndCroatianOnly) {
    // These are three-letter codes, matched exactly and in lower case. They cover Hindi, which
    // Convert leaves Unknown, and Croatian, whose locale reduces to an Unknown device language.
    EXPECT_EQ(QuorvelLanguageTools::ExtendedLanguageFromCode("hin"), L::Hindi);
    EXPECT_EQ(QuorvelLanguageTools::ExtendedLanguageFromCode("hrv"), L::Croatian);
    EXPECT_EQ(QuorvelLanguageTools::ExtendedLanguageFromCode("dan"), L::Unknown);
    EXPECT_EQ(QuorvelLanguageTools::ExtendedLanguageFromCode(""), L::Unknown);
    EXPECT_EQ(QuorvelLanguageTools::ExtendedLanguageFromCode("HIN"), L::Unknown);
}

TEST(QuorvelLanguageToolsTest, IdeogramLanguagesAreTheChineseScriptsAndJapanese) {
    // Walks the whole enumeration instead of a list of examples, so a language added later must be
    // decided on here as well. Korean counts as not ideogram.
    for (int i = 0; i < QUORVEL_LANGUAGE_COUNT; ++i) {
        auto language = static_cast<L>(i);
        bool expected =
            language == L::SimplifiedChinese || language == L::TraditionalChinese || language == L::Japanese;
        EXPECT_EQ(QuorvelLanguageTools::IsIdeogram(language), expected) << i;
    }
}

TEST(QuorvelLanguageToolsTest, IsCurrentlyIdeogramReadsTheCurrentLanguage) {
    // Without an application object the catalogue's own language setting is
    // the current language.
    TextProvider::SetLanguageWithoutApp(L::Japanese);
    EXPECT_TRUE(QuorvelLanguageTools::IsCurrentlyIdeogram());
    TextProvider::SetLanguageWithoutApp(L::TraditionalChinese);
    EXPECT_TRUE(QuorvelLanguageTools::IsCurrentlyIdeogram());
    TextProvider::SetLanguageWithoutApp(L::Korean);
    EXPECT_FALSE(QuorvelLanguageTools::IsCurrentlyIdeogram());
    TextProvider::SetLanguageWithoutApp(L::English);
    EXPECT_FALSE(QuorvelLanguageTools::IsCurrentlyIdeogram());
}

// The start-up choice, with the feature set as a list.
class StartupLanguageTest : public ::testing::Test {
protected:
    // German and both Chinese scripts are missing on purpose for the cases below, which show that
    // a language outside this list can still be chosen.
    const std::vector<L> gameLanguages = {L::English, L::Spanish, L::Portuguese, L::Ukrainian, L::French,
                                          L::Turkish, L::Polish,  L::Italian,    L::Russian};

    // Runs the start-up choice with fixed answers in place of the two callbacks. The extended
    // language is handed over as a function so that a test can see whether it was asked for at
    // all.
    StartupLanguageChoice Choose(std::optional<std::string> stored, DeviceLanguage device,
                                 L extended = L::Unknown, std::vector<L> available = {}) {
        // An empty list stands for the nine game languages, so this helper cannot express a
        // feature set with no languages.
        if (available.empty()) available = gameLanguages;
        return QuorvelLanguageTools::ChooseStartupLanguage(
            stored, device,
            [this, extended] {
                ++extendedAsked;
                return extended;
            },
            [available](L language) {
                return std::find(available.begin(), available.end(), language) != available.end();
            });
    }

    // Counts the calls of the extended-language callback. The fixture is built anew for each test,
    // but a test that loops over cases must reset it itself.
    int extendedAsked = 0;
};

TEST_F(StartupLanguageTest, AStoredCodeWinsAndNothingIsWritten) {
    struct Case {
        const char* stored;
        L expected;
    };
    // A code that cannot be read gives English, not the device's language. An empty stored text is
    // still a stored value, different from nothing stored, and is treated the same way.
    const Case cases[] = {
        {"es", L::Spanish},           {"de", L::German},  // German is not available, still used
        {"zh", L::SimplifiedChinese}, {"EN", L::English}, {"xx", L::English},
        {"en", L::English},           {"", L::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The device says French and the extended language Hindi, neither of which is expected in
        // any row, so a result that leaked from them would show.
        StartupLanguageChoice choice = Choose(std::string(c.stored), DeviceLanguage::French, L::Hindi);
        EXPECT_EQ(choice.language, c.expected);
        EXPECT_FALSE(choice.codeToStore.has_value());
    }
    // Checked once after the loop: over all the cases together the callback was not called,
    // because a stored code settles the choice first.
    EXPECT_EQ(extendedAsked, 0);
}

TEST_F(StartupLanguageTest, FirstStartFollowsTheDevice) {
    struct Case {
        const char* name;
        DeviceLanguage device;
        L extended;
        L expected;
        const char* stored;
        int extendedAsks;
    };
    // The last column tells the paths apart. Danish converts to Unknown, so the extended language
    // is asked once, is Unknown too, and English results. Latvian converts to itself, so nothing
    // is asked, but it has no code: English is chosen and the Hindi answer is ignored. German is
    // kept although it is not among the nine.
    const Case cases[] = {
        {"English device", DeviceLanguage::English, L::Hindi, L::English, "en", 0},
        {"Spanish device", DeviceLanguage::Spanish, L::Unknown, L::Spanish, "es", 0},
        {"German device", DeviceLanguage::German, L::Unknown, L::German, "de", 0},
        {"Danish device", DeviceLanguage::Danish, L::Unknown, L::English, "en", 1},
        {"Hindi device, plug-in hin", DeviceLanguage::Hindi, L::Hindi, L::Hindi, "hi", 1},
        {"unnamed device, plug-in hrv", DeviceLanguage::Unknown, L::Croatian, L::Croatian, "hr", 1},
        {"Latvian device", DeviceLanguage::Latvian, L::Hindi, L::English, "en", 0},
        // Neither Chinese script is among the nine: the device's one stays.
        {"Traditional Chinese device", DeviceLanguage::ChineseTraditional, L::Unknown, L::TraditionalChinese,
         "zhHant", 0},
        {"Chinese device", DeviceLanguage::Chinese, L::Unknown, L::SimplifiedChinese, "zhHans", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves the whole loop, so without this reset the count would add up over the
        // cases.
        extendedAsked = 0;
        StartupLanguageChoice choice = Choose(std::nullopt, c.device, c.extended);
        EXPECT_EQ(choice.language, c.expected);
        // On a first start the chosen code is handed back for storing, English included: it is
        // written as "en" although it has no code of its own in the table.
        EXPECT_EQ(choice.codeToStore, std::optional<std::string>(c.stored));
        EXPECT_EQ(extendedAsked, c.extendedAsks);
    }
}

TEST_F(StartupLanguageTest, AChineseScriptTheFeatureSetLacksSwitchesToTheOther) {
    // The list names only the other script, so the choice switches and the code to store follows
    // the language finally chosen, not the device's.
    StartupLanguageChoice traditional = Choose(std::nullopt, DeviceLanguage::ChineseTraditional, L::Unknown,
                                               {L::English, L::SimplifiedChinese});
    EXPECT_EQ(traditional.language, L::SimplifiedChinese);
    EXPECT_EQ(traditional.codeToStore, "zhHans");

    StartupLanguageChoice simplified = Choose(std::nullopt, DeviceLanguage::ChineseSimplified, L::Unknown,
                                              {L::English, L::TraditionalChinese});
    EXPECT_EQ(simplified.language, L::TraditionalChinese);
    EXPECT_EQ(simplified.codeToStore, "zhHant");

    // With both scripts available there is no reason to switch, and the device's script stays. The
    // switch therefore needs both conditions: the own script missing and the other one present.
    StartupLanguageChoice both = Choose(std::nullopt, DeviceLanguage::ChineseTraditional, L::Unknown,
                                        {L::SimplifiedChinese, L::TraditionalChinese});
    EXPECT_EQ(both.language, L::TraditionalChinese);
}

TEST_F(StartupLanguageTest, MissingCallbacksCountAsUnknownAndUnsupported) {
    // Swedish converts to Unknown, which is the path that would ask for the extended language. A
    // null callback must then be skipped, not called, and the choice ends at English.
    StartupLanguageChoice choice =
        QuorvelLanguageTools::ChooseStartupLanguage(std::nullopt, DeviceLanguage::Swedish, nullptr, nullptr);
    EXPECT_EQ(choice.language, L::English);
    EXPECT_EQ(choice.codeToStore, "en");
}

}  // namespace
}  // namespace zelvi
