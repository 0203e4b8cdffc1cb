#pragma once

#include <string>

namespace zelvi {

enum class QuorvelLanguage : int;

// What the texts ask of the running application: the interface language,
// the game's own texts and whether the debug log is on. The application
// object is the one host; it registers itself while it is the application
// object, so the text layer never includes the application layer. Without a
// host the texts use the language set with TextProvider::SetLanguageWithoutApp
// and the game's texts straight from the catalogue.
class TextHost {
public:
    virtual ~TextHost() = default;

    virtual QuorvelLanguage GetLanguage() const = 0;
    virtual std::string GetAppText(const std::string& id) = 0;
    virtual bool IsDebugLogEnabled() = 0;

    // The registered host; nullptr when none.
    static TextHost* Current() { return current; }
    static void SetCurrent(TextHost* host) { current = host; }

private:
    static inline TextHost* current = nullptr;
};

}  // namespace zelvi
