/*
 * Answers text lookups in two steps: the framework layer of the embedded catalogue first, then the
 * game's own texts, through the registered host or AppTextProvider. The language comes from the
 * host on each lookup, with a file-level variable as the fallback. The about list and the
 * component are built on the same lookup: OnCreate stores the widget, and OnStart fills it through
 * UpdateText. A change of language reaches a widget only when UpdateText runs again.
 */
#include "game/text/TextProvider.h"

#include "engine/resources/EmbeddedFiles.h"
#include "engine/scene/Element.h"
#include "engine/ui/Text.h"
#include "game/text/AboutBlock.h"
#include "game/text/AppTextProvider.h"
#include "game/text/CatalogueComposer.h"
#include "game/text/LicenceTexts.h"
#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextCatalogue.h"
#include "game/text/TextHost.h"

namespace zelvi {

namespace {

// Read only while no host is registered; a value set while one exists has no effect until the host
// is gone.
QuorvelLanguage languageWithoutApp = QuorvelLanguage::English;

// The libraries the program is built on, in the order they serve a frame:
// the platform and pictures, the store, text, sound. Each block names the
// library by a catalogue text and shows its package's licence.
struct Credit {
    const char* textKey;
    // Handed to LicenceTexts::GetCreditText, whose result fills the second argument of the block,
    // after the looked-up name.
    const char* credit;
};
constexpr Credit LIBRARY_CREDITS[] = {
    {"AboutContentSdl", "sdl2"},
    {"AboutContentSdlImage", "sdl2-image"},
    {"AboutContentSqlite", "sqlite"},
    {"AboutContentHarfBuzz", "harfbuzz"},
    {"AboutContentFreeType", "freetype"},
    {"AboutContentFontconfig", "fontconfig"},
    {"AboutContentLibThai", "libthai"},
    {"AboutContentOpenAlSoft", "openal-soft"},
    {"AboutContentLibsndfile", "libsndfile"},
};

}  // namespace

const std::string TextProvider::storeName = "Google Play";

QuorvelLanguage TextProvider::GetCurrentLanguage() {
    if (TextHost* host = TextHost::Current()) return host->GetLanguage();
    return languageWithoutApp;
}

void TextProvider::SetLanguageWithoutApp(QuorvelLanguage language) {
    languageWithoutApp = language;
}

std::string TextProvider::GetText(const std::string& idText) {
    QuorvelLanguage language = GetCurrentLanguage();
    // A null result means the framework layer has no such key, and the lookup falls through to the
    // game's texts. A found text still passes through ComposeCatalogueText before it is returned.
    if (const std::string* text =
            TextCatalogue::Embedded().FindText(idText, CatalogueLayer::Framework, language)) {
        return ComposeCatalogueText(idText, *text, language);
    }
    // The host takes no language argument, so the one read above serves only the framework lookup
    // and the call without a host.
    if (TextHost* host = TextHost::Current()) return host->GetAppText(idText);
    return AppTextProvider::GetAppSpecificTextForLanguage(idText, language);
}

std::string TextProvider::GetTextForLanguage(const std::string& idText, QuorvelLanguage language) {
    if (const std::string* text =
            TextCatalogue::Embedded().FindText(idText, CatalogueLayer::Framework, language)) {
        return ComposeCatalogueText(idText, *text, language);
    }
    // The requested language goes to both layers explicitly; going through the host here would tie
    // the answer to the application's current language.
    return AppTextProvider::GetAppSpecificTextForLanguage(idText, language);
}

std::string TextProvider::FormatLink(const std::string& text) {
    // LINK_COLOR is a plain character pointer, so the first operand must be a std::string for the
    // joins to compile.
    return std::string("<color=") + LINK_COLOR + ">" + text + "</color>";
}

std::string TextProvider::GetLanguageName(QuorvelLanguage language) {
    return QuorvelLanguageTools::GetNativeName(language);
}

std::vector<AboutBlock> TextProvider::GetAboutBlocks(const std::string& /*appName*/,
                                                     const std::string& thanks,
                                                     const std::vector<AboutBlock>& extraBlocksContent) {
    // The order of insertion is the order of the list. Each text is looked up during this call, so
    // the list must be built again after a change of language.
    std::vector<AboutBlock> blocks;
    blocks.emplace_back(GetText("AboutCopyright"), "", "");
    if (!thanks.empty()) blocks.emplace_back(thanks, "", "");
    blocks.emplace_back(GetText("AboutHelpUs"), "", "");
    TextHost* host = TextHost::Current();
    // The null test comes first because tools and tests run without a host; they get no log block.
    if (host != nullptr && host->IsDebugLogEnabled()) {
        // The constant takes the place where the library blocks carry their licence text, which
        // tells this block apart from them.
        blocks.emplace_back(GetText("CopyLogToClipboard"), ABOUT_BLOCK_COPY_LOG, "");
    }
    blocks.emplace_back(GetText("AboutThisAppUses"), "", "");
    for (const Credit& credit : LIBRARY_CREDITS)
        blocks.emplace_back(GetText(credit.textKey), LicenceTexts::GetCreditText(credit.credit), "");
    blocks.insert(blocks.end(), extraBlocksContent.begin(), extraBlocksContent.end());
    blocks.emplace_back(GetText("AboutWarranty"), "", "");
    blocks.emplace_back(GetText("AboutPrivacy"), "", "");
    blocks.emplace_back(GetText("AboutConflict"), "", "");
    return blocks;
}

std::string TextProvider::GetApache20LicenseText(const std::string& copyright) {
    return LicenceTexts::GetApacheTerms() + "\n\n" + copyright + "\n\n" + LicenceTexts::GetApacheNotice();
}

std::string TextProvider::GetBSDLicenseText(const std::string& title, const std::string& copyright) {
    return GetMitLicenseText(title, copyright);
}

std::string TextProvider::GetMitLicenseText(const std::string& title, const std::string& copyright) {
    return title + "\n\n" + copyright + "\n\n" + LicenceTexts::GetMitParagraphs();
}

std::string TextProvider::GetOpenFontLicenseText() {
    return LicenceTexts::GetOpenFontLicence();
}

void TextProvider::OnCreate() {
    // May store null when the element has no text widget; UpdateText checks for that.
    textComponent = GetElement()->GetComponent<engine::Text>();
}

void TextProvider::OnStart() {
    // Needs OnCreate to have run: until then textComponent is null and the update does nothing.
    UpdateText();
}

void TextProvider::UpdateText() {
    if (textComponent != nullptr) textComponent->SetText(GetText(idText));
}

}  // namespace zelvi
