#include "engine/platform/DesktopPlatform.h"

#include <SDL.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// The three-letter code of one installed locale; "" when it is not
// installed or names no such code.
std::string LocaleTerminologyCode(const char* localeName, const std::string& language) {
    locale_t locale = newlocale(LC_ADDRESS_MASK, localeName, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return "";
    std::string code;
#ifdef __GLIBC__
    // The locale must be of the language asked about (the environment's
    // locale may be another one), named by its two- or three-letter code.
    const char* twoLetter = nl_langinfo_l(_NL_ADDRESS_LANG_AB, locale);
    const char* threeLetter = nl_langinfo_l(_NL_ADDRESS_LANG_TERM, locale);
    const bool sameLanguage = (twoLetter != nullptr && SDL_strcasecmp(twoLetter, language.c_str()) == 0) ||
                              (threeLetter != nullptr && SDL_strcasecmp(threeLetter, language.c_str()) == 0);
    if (sameLanguage && std::strlen(threeLetter) == 3) code = threeLetter;
#else
    (void)language;
#endif
    freelocale(locale);
    return code;
}

bool IsHeadlessVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// One value of user-dirs.dirs: "$HOME/Pictures" or "/abs/path"; "" for
// anything else.
std::string ExpandUserDir(std::string value, const std::string& home) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
        if (home.empty()) return "";
        value = home + value.substr(5);
    }
    if (value.empty() || value.front() != '/') return "";
    return value;
}

}  // namespace

std::pair<std::string, std::string> DesktopPlatform::PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return {"", ""};
    std::pair<std::string, std::string> first{"", ""};
    if (locales[0].language != nullptr) {
        first.first = locales[0].language;
        if (locales[0].country != nullptr) first.second = locales[0].country;
    }
    SDL_free(locales);
    return first;
}

std::string DesktopPlatform::GetSystemLocale() {
    auto [language, country] = PreferredLocale();
    if (language.empty() || country.empty()) return language;
    return language + "_" + country;
}

std::string DesktopPlatform::SystemIso639_2(const std::string& language, const std::string& country) {
    if (language.empty()) return "";
    // The environment's own locale first (it may carry a modifier or an
    // encoding the names below lack), then the usual names of the language.
    std::string code = LocaleTerminologyCode("", language);
    const std::string region = country.empty() ? language : language + "_" + country;
    for (const std::string& name : {region + ".UTF-8", region + ".utf8", region}) {
        if (!code.empty()) break;
        code = LocaleTerminologyCode(name.c_str(), language);
    }
    return code;
}

std::string DesktopPlatform::GetExtendedSystemLanguage() {
    auto [language, country] = PreferredLocale();
    std::string code = SystemIso639_2(language, country);
    // Machines often install few locales; for the languages that need a
    // three-letter code the table knows it anyway.
    if (code.empty()) code = LocaleToIso639_2(language);
    return code;
}

std::string DesktopPlatform::GetClipboardText() {
    // SDL answers an empty allocated string when the clipboard is empty or
    // the video subsystem is not running.
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return "";
    std::string result = text;
    SDL_free(text);
    return result;
}

void DesktopPlatform::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) LogError(std::string("Clipboard: ") + SDL_GetError());
}

bool DesktopPlatform::OpenURL(const std::string& url) {
    LogInfo("Opening link " + url);
    if (IsHeadlessVideo()) {
        LogInfo("No desktop to open links on in a headless run");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogError(std::string("Cannot open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::string DesktopPlatform::GetPicturesFolder() {
    const char* homeVariable = std::getenv("HOME");
    const std::string home = homeVariable != nullptr ? homeVariable : "";
    std::string folder;
    std::filesystem::path config;
    if (const char* xdgConfig = std::getenv("XDG_CONFIG_HOME"); xdgConfig != nullptr && *xdgConfig == '/') {
        config = xdgConfig;
    } else if (!home.empty()) {
        config = std::filesystem::path(home) / ".config";
    }
    if (!config.empty()) {
        std::ifstream in(config / "user-dirs.dirs");
        std::string line;
        const std::string key = "XDG_PICTURES_DIR=";
        while (std::getline(in, line)) {
            if (line.rfind(key, 0) == 0) folder = ExpandUserDir(line.substr(key.size()), home);
        }
    }
    if (folder.empty()) {
        if (const char* fromEnvironment = std::getenv("XDG_PICTURES_DIR"))
            folder = ExpandUserDir(fromEnvironment, home);
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string homeTrimmed = home;
    while (homeTrimmed.size() > 1 && homeTrimmed.back() == '/') homeTrimmed.pop_back();
    if (folder == homeTrimmed) return "";
    return folder;
}

std::string DesktopPlatform::GetSystemDataFolder() {
    const std::string& name = GetIdentity().dataFolderName;
    if (name.empty()) return "";
    char* path = SDL_GetPrefPath("", name.c_str());
    if (path == nullptr) return "";
    std::string result = path;
    SDL_free(path);
    return result;
}

}  // namespace engine
