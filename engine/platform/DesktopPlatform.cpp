#include "engine/platform/DesktopPlatform.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine {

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

std::string DesktopPlatform::GetExtendedSystemLanguage() {
    return LocaleToIso639_2(PreferredLocale().first);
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
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogError(std::string("Cannot open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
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
