/*
 * Turns device locales, stored codes and language values into one another and picks the interface
 * language at start-up. Two constant tables carry the data: LANGUAGES, indexed by the enumeration
 * value, and SUBTAGS, searched by lower-case locale subtag. On the way in,
 * DeviceLanguageFromLocale reduces a locale to a DeviceLanguage, Convert maps that to an interface
 * language, and ChooseStartupLanguage combines the result with the stored code and the caller's
 * callbacks. Nothing here keeps state; the current language is read from TextProvider.
 */
#include "game/text/QuorvelLanguageTools.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/text/TextProvider.h"

namespace zelvi {

namespace {

// One row of the language table. A row's position must equal its language value, because Find
// indexes the table without searching.
struct LanguageInfo {
    QuorvelLanguage language;
    const char* code;  // nullptr: stored under the caller's default ("en")
    // Empty rather than nullptr when there is no such code, so GetPListLanguageCode can build a
    // string from it without a check.
    const char* plistCode;
    // Set in every row, including those without a code, so GetNativeName needs no check beyond the
    // range.
    const char* nativeName;
};

// Indexed by the enumeration's value.
constexpr std::array<LanguageInfo, QUORVEL_LANGUAGE_COUNT> LANGUAGES{{
    {QuorvelLanguage::Bengali, "bn", "bn", "বাংলা"},
    {QuorvelLanguage::Bulgarian, "bg", "", "Български"},
    {QuorvelLanguage::Catalan, "ca", "ca", "Català"},
    {QuorvelLanguage::SimplifiedChinese, "zhHans", "zh-Hans", "中文（简体）"},
    {QuorvelLanguage::TraditionalChinese, "zhHant", "zh-Hant", "中文（正體）"},
    {QuorvelLanguage::Croatian, "hr", "hr", "Hrvatski"},
    {QuorvelLanguage::Czech, "cs", "cs", "Čeština"},
    {QuorvelLanguage::Dutch, "nl", "nl", "Nederlands"},
    {QuorvelLanguage::English, nullptr, "en", "English"},
    {QuorvelLanguage::French, "fr", "fr", "Français"},
    {QuorvelLanguage::German, "de", "de", "Deutsch"},
    {QuorvelLanguage::Greek, "el", "el", "Ελληνική"},
    {QuorvelLanguage::Hindi, "hi", "hi", "हिन्दी"},
    {QuorvelLanguage::Hungarian, "hu", "hu", "Magyar"},
    {QuorvelLanguage::Indonesian, "id", "id", "Bahasa Indonesia"},
    {QuorvelLanguage::Italian, "it", "it", "Italiano"},
    {QuorvelLanguage::Japanese, "ja", "ja", "日本語"},
    {QuorvelLanguage::Korean, "ko", "ko", "한국어"},
    {QuorvelLanguage::Latvian, nullptr, "", "English"},
    {QuorvelLanguage::Norwegian, "no", "nb", "Norsk"},
    {QuorvelLanguage::Polish, "pl", "pl", "Polski"},
    {QuorvelLanguage::Portuguese, "pt", "pt", "Português"},
    {QuorvelLanguage::Romanian, "ro", "ro", "Română"},
    {QuorvelLanguage::Russian, "ru", "ru", "Русский"},
    {QuorvelLanguage::Serbian, "sr", "", "Srpski"},
    {QuorvelLanguage::Slovak, "sk", "sk", "Slovenčina"},
    {QuorvelLanguage::Spanish, "es", "es", "Español"},
    {QuorvelLanguage::Thai, "th", "th", "ไทย"},
    {QuorvelLanguage::Turkish, "tr", "tr", "Türkçe"},
    {QuorvelLanguage::Ukrainian, "uk", "uk", "Українська"},
    {QuorvelLanguage::Unknown, nullptr, "", "English"},
    {QuorvelLanguage::Vietnamese, "vi", "vi", "Tiếng Việt"},
}};

// Evaluated at compile time, so a row in the wrong place stops the build. Croatian, value 5, has
// to be row 5. A forgotten row is caught too: the array would end in a zero-filled entry whose
// language is 0, not 31.
static_assert(
    [] {
        for (int i = 0; i < QUORVEL_LANGUAGE_COUNT; ++i) {
            if (static_cast<int>(LANGUAGES[i].language) != i) return false;
        }
        return true;
    }(),
    "the language table must be in enumeration order");

// The row for a value, or nullptr when a cast number lies outside 0..31. The pointer refers to the
// constant table, so it stays valid and the caller owns nothing.
const LanguageInfo* Find(QuorvelLanguage language) {
    int index = static_cast<int>(language);
    if (index < 0 || index >= QUORVEL_LANGUAGE_COUNT) return nullptr;
    return &LANGUAGES[index];
}

// Lowers byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char above 127 can hold.
std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Two-letter (and a few legacy) language subtags and the device language
// each stands for. Chinese is decided separately, from script and region.
struct SubtagLanguage {
    const char* subtag;
    DeviceLanguage language;
};

// Several subtags may lead to one language, as "no", "nb" and "nn" do, but each subtag appears
// once, so the order of rows doesn't matter. Subtags must be written in lower case, since the
// locale is lowered before it is compared.
constexpr SubtagLanguage SUBTAGS[] = {
    {"af", DeviceLanguage::Afrikaans},     {"ar", DeviceLanguage::Arabic},
    {"eu", DeviceLanguage::Basque},        {"be", DeviceLanguage::Belarusian},
    {"bg", DeviceLanguage::Bulgarian},     {"ca", DeviceLanguage::Catalan},
    {"cs", DeviceLanguage::Czech},         {"da", DeviceLanguage::Danish},
    {"nl", DeviceLanguage::Dutch},         {"en", DeviceLanguage::English},
    {"et", DeviceLanguage::Estonian},      {"fo", DeviceLanguage::Faroese},
    {"fi", DeviceLanguage::Finnish},       {"fr", DeviceLanguage::French},
    {"de", DeviceLanguage::German},        {"el", DeviceLanguage::Greek},
    {"he", DeviceLanguage::Hebrew},        {"iw", DeviceLanguage::Hebrew},
    {"hi", DeviceLanguage::Hindi},         {"hu", DeviceLanguage::Hungarian},
    {"is", DeviceLanguage::Icelandic},     {"id", DeviceLanguage::Indonesian},
    {"in", DeviceLanguage::Indonesian},    {"it", DeviceLanguage::Italian},
    {"ja", DeviceLanguage::Japanese},      {"ko", DeviceLanguage::Korean},
    {"lv", DeviceLanguage::Latvian},       {"lt", DeviceLanguage::Lithuanian},
    {"no", DeviceLanguage::Norwegian},     {"nb", DeviceLanguage::Norwegian},
    {"nn", DeviceLanguage::Norwegian},     {"pl", DeviceLanguage::Polish},
    {"pt", DeviceLanguage::Portuguese},    {"ro", DeviceLanguage::Romanian},
    {"ru", DeviceLanguage::Russian},       {"sr", DeviceLanguage::SerboCroatian},
    {"sh", DeviceLanguage::SerboCroatian}, {"sk", DeviceLanguage::Slovak},
    {"sl", DeviceLanguage::Slovenian},     {"es", DeviceLanguage::Spanish},
    {"sv", DeviceLanguage::Swedish},       {"th", DeviceLanguage::Thai},
    {"tr", DeviceLanguage::Turkish},       {"uk", DeviceLanguage::Ukrainian},
    {"vi", DeviceLanguage::Vietnamese},
};

// Expects lower-case subtags with "zh" in front. The first subtag that decides wins, so the script
// outranks a region after it: {"zh", "hans", "tw"} is Simplified, while {"zh", "tw"} is
// Traditional.
DeviceLanguage ChineseFromSubtags(const std::vector<std::string>& subtags) {
    if (subtags.size() < 2) return DeviceLanguage::Chinese;
    for (size_t i = 1; i < subtags.size(); ++i) {
        const std::string& tag = subtags[i];
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo")
            return DeviceLanguage::ChineseTraditional;
        if (tag == "hans") return DeviceLanguage::ChineseSimplified;
    }
    // Something followed "zh" but none of it decided, as in {"zh", "sg"}.
    return DeviceLanguage::ChineseSimplified;
}

}  // namespace

std::string QuorvelLanguageTools::LanguageToString(QuorvelLanguage language,
                                                   const std::string& defaultValue) {
    const LanguageInfo* info = Find(language);
    if (info == nullptr || info->code == nullptr) return defaultValue;
    return info->code;
}

// Scans the table for an equal code. Rows without a code can't match, so English, Latvian and
// Unknown come back only as the caller's default; ParseLanguageCode relies on this to tell a miss
// from a hit.
QuorvelLanguage QuorvelLanguageTools::StringToLanguage(std::string_view language,
                                                       QuorvelLanguage defaultLanguage) {
    // The table holds only "zhHans" and "zhHant", so the bare code has to be answered before the
    // scan.
    if (language == "zh") return QuorvelLanguage::SimplifiedChinese;
    for (const LanguageInfo& info : LANGUAGES) {
        // The nullptr test must come first, because comparing a string_view with a null C string
        // is undefined.
        if (info.code != nullptr && language == info.code) return info.language;
    }
    return defaultLanguage;
}

// Several device languages may share one interface language. Those without a case, such as Arabic
// or Swedish, give Unknown, which makes ChooseStartupLanguage ask the extended system language.
QuorvelLanguage QuorvelLanguageTools::Convert(DeviceLanguage deviceLanguage) {
    switch (deviceLanguage) {
        case DeviceLanguage::Bulgarian:
            return QuorvelLanguage::Bulgarian;
        case DeviceLanguage::Catalan:
            return QuorvelLanguage::Catalan;
        // Chinese with no script known counts as Simplified, in line with how StringToLanguage
        // reads "zh".
        case DeviceLanguage::Chinese:
        case DeviceLanguage::ChineseSimplified:
            return QuorvelLanguage::SimplifiedChinese;
        case DeviceLanguage::ChineseTraditional:
            return QuorvelLanguage::TraditionalChinese;
        case DeviceLanguage::Czech:
            return QuorvelLanguage::Czech;
        case DeviceLanguage::Dutch:
            return QuorvelLanguage::Dutch;
        case DeviceLanguage::English:
            return QuorvelLanguage::English;
        case DeviceLanguage::French:
            return QuorvelLanguage::French;
        case DeviceLanguage::German:
            return QuorvelLanguage::German;
        case DeviceLanguage::Greek:
            return QuorvelLanguage::Greek;
        case DeviceLanguage::Hungarian:
            return QuorvelLanguage::Hungarian;
        case DeviceLanguage::Indonesian:
            return QuorvelLanguage::Indonesian;
        case DeviceLanguage::Italian:
            return QuorvelLanguage::Italian;
        case DeviceLanguage::Japanese:
            return QuorvelLanguage::Japanese;
        case DeviceLanguage::Korean:
            return QuorvelLanguage::Korean;
        // Latvian is kept here although it has no code, so the extended system language isn't
        // asked for it; ChooseStartupLanguage then turns it into English.
        case DeviceLanguage::Latvian:
            return QuorvelLanguage::Latvian;
        case DeviceLanguage::Norwegian:
            return QuorvelLanguage::Norwegian;
        case DeviceLanguage::Polish:
            return QuorvelLanguage::Polish;
        case DeviceLanguage::Portuguese:
            return QuorvelLanguage::Portuguese;
        case DeviceLanguage::Romanian:
            return QuorvelLanguage::Romanian;
        case DeviceLanguage::Russian:
            return QuorvelLanguage::Russian;
        case DeviceLanguage::SerboCroatian:
            return QuorvelLanguage::Serbian;
        case DeviceLanguage::Slovak:
            return QuorvelLanguage::Slovak;
        case DeviceLanguage::Spanish:
            return QuorvelLanguage::Spanish;
        case DeviceLanguage::Thai:
            return QuorvelLanguage::Thai;
        case DeviceLanguage::Turkish:
            return QuorvelLanguage::Turkish;
        case DeviceLanguage::Ukrainian:
            return QuorvelLanguage::Ukrainian;
        case DeviceLanguage::Vietnamese:
            return QuorvelLanguage::Vietnamese;
        // The device's Hindi deliberately stays Unknown: Hindi is reached
        // through the extended system language, which knows the device better.
        default:
            return QuorvelLanguage::Unknown;
    }
}

// These codes can differ from the stored ones: Norwegian is "nb" here but "no" in
// LanguageToString, so the two must not be swapped.
std::string QuorvelLanguageTools::GetPListLanguageCode(QuorvelLanguage language) {
    const LanguageInfo* info = Find(language);
    return info == nullptr ? "" : info->plistCode;
}

std::string QuorvelLanguageTools::GetNativeName(QuorvelLanguage language) {
    const LanguageInfo* info = Find(language);
    return info == nullptr ? "English" : info->nativeName;
}

// Null entries are skipped, so a list with gaps can be passed. The pointers are only used during
// the call.
void QuorvelLanguageTools::ReloadSceneTexts(const std::vector<TextProvider*>& sceneTexts) {
    for (TextProvider* text : sceneTexts) {
        if (text != nullptr) text->UpdateText();
    }
}

// Korean is not counted.
bool QuorvelLanguageTools::IsIdeogram(QuorvelLanguage language) {
    return language == QuorvelLanguage::SimplifiedChinese ||
           language == QuorvelLanguage::TraditionalChinese || language == QuorvelLanguage::Japanese;
}

bool QuorvelLanguageTools::IsCurrentlyIdeogram() {
    return IsIdeogram(TextProvider::GetCurrentLanguage());
}

// Cuts off encoding and modifier, splits the rest into lower-case subtags and looks up the first
// one. Region and script matter only for Chinese: "pt_BR" and "pt_PT" both give Portuguese.
DeviceLanguage QuorvelLanguageTools::DeviceLanguageFromLocale(std::string_view locale) {
    // "zh_Hant_TW.UTF-8@euro" -> {"zh", "hant", "tw"}
    size_t end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    std::vector<std::string> subtags;
    size_t start = 0;
    // The test is <= so that the end of the text also closes a subtag. For "en", sep becomes 2,
    // "en" is added and start moves to 3, which ends the loop. An empty locale still adds one
    // empty subtag.
    while (start <= locale.size()) {
        size_t sep = locale.find_first_of("-_", start);
        if (sep == std::string_view::npos) sep = locale.size();
        subtags.push_back(ToLower(locale.substr(start, sep - start)));
        start = sep + 1;
    }
    // The first subtag is empty for an empty locale and for one that begins with a separator, such
    // as "_US".
    if (subtags.empty() || subtags[0].empty()) return DeviceLanguage::Unknown;
    if (subtags[0] == "zh") return ChineseFromSubtags(subtags);
    for (const SubtagLanguage& entry : SUBTAGS) {
        if (subtags[0] == entry.subtag) return entry.language;
    }
    // "hr_HR" ends here, because DeviceLanguage has no Croatian; ExtendedLanguageFromCode can
    // still supply it.
    return DeviceLanguage::Unknown;
}

// Covers two interface languages that Convert never returns. The code must be in lower case, as
// the comparison is exact.
QuorvelLanguage QuorvelLanguageTools::ExtendedLanguageFromCode(std::string_view threeLetterCode) {
    if (threeLetterCode == "hin") return QuorvelLanguage::Hindi;
    if (threeLetterCode == "hrv") return QuorvelLanguage::Croatian;
    return QuorvelLanguage::Unknown;
}

// Either callback may be empty: without the first, an Unknown device language becomes English, and
// without the second no Chinese script is switched. For "lv_LV" the device language converts to
// Latvian, its code falls back to "en", and the result is English with "en" to store.
StartupLanguageChoice QuorvelLanguageTools::ChooseStartupLanguage(
    const std::optional<std::string>& storedCode, DeviceLanguage deviceLanguage,
    const std::function<QuorvelLanguage()>& getExtendedSystemLanguage,
    const std::function<bool(QuorvelLanguage)>& isLanguageSupported) {
    // An unrecognised code reads as English, and so does "en", which StringToLanguage answers
    // through the default given here. Neither callback is called on this path.
    if (storedCode.has_value()) {
        return {StringToLanguage(*storedCode, QuorvelLanguage::English), std::nullopt};
    }
    // With no callback every language counts as unsupported, so neither switch below can happen.
    auto supported = [&](QuorvelLanguage language) {
        return isLanguageSupported && isLanguageSupported(language);
    };

    QuorvelLanguage language = Convert(deviceLanguage);
    if (language == QuorvelLanguage::Unknown) {
        language = getExtendedSystemLanguage ? getExtendedSystemLanguage() : QuorvelLanguage::Unknown;
    }
    if (language == QuorvelLanguage::Unknown) {
        language = QuorvelLanguage::English;
    } else {
        // A switch needs the other script to be supported. If neither is, the language stays as it
        // was.
        if (language == QuorvelLanguage::TraditionalChinese &&
            !supported(QuorvelLanguage::TraditionalChinese) &&
            supported(QuorvelLanguage::SimplifiedChinese)) {
            language = QuorvelLanguage::SimplifiedChinese;
        }
        // This can't undo the switch above, which happens only when Simplified is supported, and
        // this one requires that it is not.
        if (language == QuorvelLanguage::SimplifiedChinese &&
            !supported(QuorvelLanguage::SimplifiedChinese) &&
            supported(QuorvelLanguage::TraditionalChinese)) {
            language = QuorvelLanguage::TraditionalChinese;
        }
    }
    // Reading the language back from its code makes this run agree with the next one, which will
    // start from the stored code.
    std::string code = LanguageToString(language, "en");
    QuorvelLanguage result = StringToLanguage(code, QuorvelLanguage::English);
    return {result, std::move(code)};
}

// Unknown serves as the mark for no match. That is unambiguous because Unknown has no code of its
// own and so can't be found by the scan.
std::optional<QuorvelLanguage> QuorvelLanguageTools::ParseLanguageCode(std::string_view code) {
    // English has no code in the table, so without this line "en" would be rejected.
    if (code == "en") return QuorvelLanguage::English;
    QuorvelLanguage language = StringToLanguage(code, QuorvelLanguage::Unknown);
    if (language == QuorvelLanguage::Unknown) return std::nullopt;
    return language;
}

}  // namespace zelvi
