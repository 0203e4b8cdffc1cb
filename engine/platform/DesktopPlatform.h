#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// The platform on a desktop (and any system SDL2 runs on): the system
// locale, SDL's clipboard and URL opener, SDL's per-user folder.
class DesktopPlatform : public Platform {
public:
    std::string GetSystemLocale() override;
    std::string GetExtendedSystemLanguage() override;
    std::string GetClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    bool OpenURL(const std::string& url) override;

protected:
    std::string GetSystemDataFolder() override;

private:
    // First preferred locale as (language, country); ("", "") when none.
    static std::pair<std::string, std::string> PreferredLocale();
};

}  // namespace engine
