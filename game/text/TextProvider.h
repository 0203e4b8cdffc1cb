#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/text/QuorvelLanguage.h"

namespace engine {
class Text;
}

namespace zelvi {

class AboutBlock;

// Catalogue texts by key, in the current interface language.
//
// As a component it fills the text widget of its element with the text of
// idText when the screen starts, and again whenever UpdateText() runs
// (after a change of language).
//
// The lookups are static: screens and code call GetText(key). A key of the
// framework layer is answered here; any other key goes to the game's layer
// through the application object (QuorvelApp::GetAppText), or straight to
// AppTextProvider when no application object exists (tools and tests).
// Unknown keys answer "".
class TextProvider : public engine::Component {
public:
    TextProvider() = default;
    explicit TextProvider(std::string key) : idText(std::move(key)) {}

    // The name of the application store shown to the user.
    static const std::string storeName;

    // Catalogue key of the text widget this component fills; set in the scene.
    std::string idText;
    // The text widget of the same element, taken at creation; may be absent.
    engine::Text* textComponent = nullptr;

    void OnCreate() override;
    void OnStart() override;

    // The text of the key in the current language, composed entries filled.
    static std::string GetText(const std::string& idText);
    // The same in a given language, without asking the application object
    // (the dump tool lists languages other than the current one).
    static std::string GetTextForLanguage(const std::string& idText, QuorvelLanguage language);

    // The language every lookup uses: the application object's, read on
    // every call; without an application object the one set below
    // (English unless changed).
    static QuorvelLanguage GetCurrentLanguage();
    static void SetLanguageWithoutApp(QuorvelLanguage language);

    // Markup that shows `text` as a link-coloured span, in LINK_COLOR.
    static std::string FormatLink(const std::string& text);
    static constexpr const char* LINK_COLOR = "aqua";
    // The language's name in itself (the label of the language chooser).
    static std::string GetLanguageName(QuorvelLanguage language);

    // The standard about list: copyright, thanks (left out when empty),
    // help, the debug-log block when the application enables it, credits
    // with their licences, the caller's extra blocks, warranty, privacy and
    // conflict resolution.
    static std::vector<AboutBlock> GetAboutBlocks(const std::string& appName, const std::string& thanks,
                                                  const std::vector<AboutBlock>& extraBlocksContent);
    // Licence texts, paragraphs separated by blank lines.
    static std::string GetApache20LicenseText(const std::string& copyright);
    static std::string GetBSDLicenseText(const std::string& title, const std::string& copyright);
    static std::string GetMitLicenseText(const std::string& title, const std::string& copyright);
    static std::string GetOpenFontLicenseText();

    // Refreshes the widget with the text of idText in the current language;
    // nothing without a widget.
    void UpdateText();
};

}  // namespace zelvi
