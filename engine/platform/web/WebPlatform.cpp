/*
 * Answers the device calls in a browser through small JavaScript functions and SDL's clipboard.
 * The browser's first language tag is split into language and region, which serves both the locale
 * and the three-letter code. Two fields on the page's Module object steer storage: one decides
 * whether there is a data folder at all, the other is the function called after each commit to
 * write the store back.
 */
#include "engine/platform/web/WebPlatform.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// clang-format off
EM_JS(char*, BrowserLanguage, (), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
    return stringToNewUTF8(String(list[0] || ""));
});
// clang-format on

// clang-format off
EM_JS(int, OpenInBrowser, (const char* url), {
    try {
        const opened = window.open(UTF8ToString(url), "_blank", "noopener");
        // A mailto: link hands over to the mail program and answers null in
        // some browsers; only an exception means it could not be opened.
        return 1;
    } catch (e) {
        // OpenURL turns this 0 into a logged error and false.
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, StoreIsOurs, (), { return Module.zelviStoreFolder ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, SyncStoreToIndexedDb, (), {
    if (Module.zelviSyncStore) Module.zelviSyncStore();
});
// clang-format on

std::string TakeJsString(char* text) {
    if (text == nullptr) return "";
    // Copied before the release: stringToNewUTF8 allocates with malloc, so the caller has to free
    // the text.
    std::string result = text;
    std::free(text);
    return result;
}

}  // namespace

// Accepts "-" and "_" as separators: "zh-Hant-HK" gives ("zh", "HK") and "EN_us" gives ("en",
// "US").
std::pair<std::string, std::string> WebPlatform::SplitLanguageTag(const std::string& tag) {
    std::vector<std::string> parts;
    std::string part;
    // The added "-" closes the last part, so it needs no step after the loop. Empty parts are
    // dropped.
    for (char c : tag + "-") {
        if (c == '-' || c == '_') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (parts.empty()) return {"", ""};
    std::string language = parts[0];
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string region, script;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string p = parts[i];
        // Length tells the parts apart: four characters are a script, two a region, and three a
        // region only when they start with a digit. So "es-419" keeps "419", while the "yue" in
        // "zh-yue" is skipped. The first match of each kind wins.
        if (p.size() == 4 && script.empty()) {
            std::transform(p.begin(), p.end(), p.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            script = p;
        } else if ((p.size() == 2 || (p.size() == 3 && std::isdigit(static_cast<unsigned char>(p[0])))) &&
                   region.empty()) {
            std::transform(p.begin(), p.end(), p.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            region = p;
        }
    }
    // The script stands in only when no region was named: "zh-Hant" becomes TW, but "zh-Hans-SG"
    // keeps SG.
    if (region.empty() && language == "zh") {
        if (script == "hant") region = "TW";
        if (script == "hans") region = "CN";
    }
    return {language, region};
}

std::string WebPlatform::GetSystemLocale() {
    auto [language, region] = SplitLanguageTag(TakeJsString(BrowserLanguage()));
    // Without a region the language goes out alone, "sr" and not "sr_".
    if (language.empty() || region.empty()) return language;
    return language + "_" + region;
}

std::string WebPlatform::GetExtendedSystemLanguage() {
    return LocaleToIso639_2(SplitLanguageTag(TakeJsString(BrowserLanguage())).first);
}

std::string WebPlatform::GetClipboardText() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return "";
    std::string result = text;
    // SDL allocated this text, so it goes back through SDL_free and not free.
    SDL_free(text);
    return result;
}

void WebPlatform::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) LogError(std::string("Clipboard: ") + SDL_GetError());
}

bool WebPlatform::OpenURL(const std::string& url) {
    if (OpenInBrowser(url.c_str()) == 0) {
        LogError("Cannot open " + url);
        return false;
    }
    return true;
}

void WebPlatform::OnStoreCommitted() {
    // Does nothing when the page has set no sync function, and no result comes back.
    SyncStoreToIndexedDb();
}

std::string WebPlatform::GetSystemDataFolder() {
    // With "" here, GetDataFolder has a folder only from the override or the environment variable.
    return StoreIsOurs() ? "/data" : "";
}

}  // namespace engine
