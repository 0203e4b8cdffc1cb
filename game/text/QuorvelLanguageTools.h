#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/text/QuorvelLanguage.h"

namespace zelvi {

class TextProvider;

// The device's system language as the platform names it. A platform that
// reports a locale ("pt_BR", "zh-Hant") reduces it with
// QuorvelLanguageTools::DeviceLanguageFromLocale first.
enum class DeviceLanguage : int {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// What the start-up choice decided: the interface language, and the code to
// write to "settings/language" (nothing when the stored code was used).
struct StartupLanguageChoice {
    QuorvelLanguage language = QuorvelLanguage::English;
    std::optional<std::string> codeToStore;
};

class QuorvelLanguageTools {
public:
    // The stored code of a language ("es", "zhHans"). English, Latvian and
    // Unknown have none and answer defaultValue, as does a value outside the
    // enumeration; callers pass "en".
    static std::string LanguageToString(QuorvelLanguage language, const std::string& defaultValue);
    // The language whose code is exactly `language` (case-sensitive, no
    // trimming); "zh" is read as SimplifiedChinese. Anything else, "en"
    // included, answers defaultLanguage.
    static QuorvelLanguage StringToLanguage(std::string_view language, QuorvelLanguage defaultLanguage);
    // The language of a device language; Unknown for the ones the game has
    // no interface language for.
    static QuorvelLanguage Convert(DeviceLanguage deviceLanguage);
    // The code of an iOS property list ("zh-Hans", "nb"); "" when the
    // language has none or the value is outside the enumeration.
    static std::string GetPListLanguageCode(QuorvelLanguage language);
    // The language's name in itself, the label of the language chooser;
    // "English" for Latvian, Unknown and values outside the enumeration.
    static std::string GetNativeName(QuorvelLanguage language);

    // Looks every given text up again in the current language, in order.
    static void ReloadSceneTexts(const std::vector<TextProvider*>& sceneTexts);
    // Whether the current interface language is written in ideograms
    // (both Chinese scripts and Japanese).
    static bool IsCurrentlyIdeogram();
    static bool IsIdeogram(QuorvelLanguage language);

    // Reduces a platform locale ("en_US", "zh-Hant-TW", "sr_Latn", "nb") to
    // the device language. Chinese without script or region is Chinese;
    // Traditional script or the regions TW, HK and MO make it
    // ChineseTraditional; Simplified script or any other region
    // ChineseSimplified. Croatian, Bengali and languages the device list does
    // not name are Unknown, as is an empty or unreadable locale.
    static DeviceLanguage DeviceLanguageFromLocale(std::string_view locale);
    // The answer of the extended system language for the device's
    // three-letter language code: Hindi for "hin", Croatian for "hrv",
    // Unknown for anything else.
    static QuorvelLanguage ExtendedLanguageFromCode(std::string_view threeLetterCode);

    // The interface language at start-up:
    //  1. a stored code wins, whatever it is, and nothing is written;
    //  2. else the device language; when that is Unknown the extended system
    //     language (asked only then); when that is Unknown too, English;
    //  3. a Chinese script the feature set lacks switches to the other script
    //     when the feature set has that one; no other language is compared
    //     with the available list;
    //  4. the code of the result ("en" for English, Latvian, Unknown) is to be
    //     stored, and the language is read back from it, so a language
    //     without a code ends up English.
    static StartupLanguageChoice ChooseStartupLanguage(
        const std::optional<std::string>& storedCode, DeviceLanguage deviceLanguage,
        const std::function<QuorvelLanguage()>& getExtendedSystemLanguage,
        const std::function<bool(QuorvelLanguage)>& isLanguageSupported);

    // The language of an interface language code as the tools accept it:
    // every stored code, "en" for English and "zh"; nothing for other text.
    static std::optional<QuorvelLanguage> ParseLanguageCode(std::string_view code);
};

}  // namespace zelvi
