#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// The platform on a desktop (and any system SDL2 runs on): the system
// locale, SDL's clipboard and URL opener, SDL's per-user folder, the XDG
// pictures folder for shared files.
class DesktopPlatform : public Platform {
public:
    std::string GetSystemLocale() override;
    std::string GetExtendedSystemLanguage() override;
    std::string GetClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    // Every link is logged as "Opening link URL". Under SDL's dummy or
    // offscreen video driver (headless runs, tests) there is no desktop to
    // open it on, and nothing else happens.
    bool OpenURL(const std::string& url) override;
    // XDG_PICTURES_DIR from the user's user-dirs.dirs (or the environment);
    // "" when it is not set, is the home folder itself (the XDG way of
    // switching a folder off) or is not an absolute path.
    std::string GetPicturesFolder() override;

    // The three-letter ISO 639-2 code the system's locale data gives for a
    // language and region ("hi", "IN" -> "hin"); "" when no locale of that
    // language is installed. Exposed for tests.
    static std::string SystemIso639_2(const std::string& language, const std::string& country);

protected:
    std::string GetSystemDataFolder() override;

private:
    // First preferred locale as (language, country); ("", "") when none.
    static std::pair<std::string, std::string> PreferredLocale();
};

}  // namespace engine
