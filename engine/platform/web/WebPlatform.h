#pragma once

#include <string>
#include <utility>

#include "engine/platform/Platform.h"

namespace engine {

// The platform in a browser page: the locale from navigator.languages,
// links through window.open, SDL's clipboard, and the data folder on
// IndexedDB (emscripten's IDBFS, mounted and loaded by the page before the
// program starts, written back after every commit of the store).
class WebPlatform : public Platform {
public:
    std::string GetSystemLocale() override;
    std::string GetExtendedSystemLanguage() override;
    std::string GetClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    bool OpenURL(const std::string& url) override;
    void OnStoreCommitted() override;

    // A BCP 47 tag as the browser gives it ("en-US", "zh-Hant-TW", "sr-Latn")
    // as language and region ("zh", "TW"); a script alone names the region
    // Chinese uses it in ("zh-Hant" -> "TW", "zh-Hans" -> "CN").
    static std::pair<std::string, std::string> SplitLanguageTag(const std::string& tag);

protected:
    // "" when another tab of the game holds the store: this one then keeps
    // its settings in memory only, so the two never write over each other.
    std::string GetSystemDataFolder() override;
};

}  // namespace engine
