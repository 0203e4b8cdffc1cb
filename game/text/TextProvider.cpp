#include "game/text/TextProvider.h"

#include "engine/resources/EmbeddedFiles.h"
#include "engine/scene/Element.h"
#include "engine/ui/Text.h"
#include "game/text/AboutBlock.h"
#include "game/text/AppTextProvider.h"
#include "game/text/CatalogueComposer.h"
#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextCatalogue.h"
#include "game/text/TextHost.h"

namespace zelvi {

namespace {

QuorvelLanguage languageWithoutApp = QuorvelLanguage::English;

std::string LicenceFile(std::string_view name) {
    std::string_view text = engine::GetEmbeddedFile("game/text/licenses/" + std::string(name));
    while (text.ends_with('\n')) text.remove_suffix(1);
    return std::string(text);
}

const char* const APACHE_COPYRIGHT_TEMPLATE = "Copyright [yyyy] [name of copyright owner]";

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
    if (const std::string* text =
            TextCatalogue::Embedded().FindText(idText, CatalogueLayer::Framework, language)) {
        return ComposeCatalogueText(idText, *text, language);
    }
    if (TextHost* host = TextHost::Current()) return host->GetAppText(idText);
    return AppTextProvider::GetAppSpecificTextForLanguage(idText, language);
}

std::string TextProvider::GetTextForLanguage(const std::string& idText, QuorvelLanguage language) {
    if (const std::string* text =
            TextCatalogue::Embedded().FindText(idText, CatalogueLayer::Framework, language)) {
        return ComposeCatalogueText(idText, *text, language);
    }
    return AppTextProvider::GetAppSpecificTextForLanguage(idText, language);
}

std::string TextProvider::FormatLink(const std::string& text) {
    return "<color=aqua>" + text + "</color>";
}

std::string TextProvider::GetLanguageName(QuorvelLanguage language) {
    return QuorvelLanguageTools::GetNativeName(language);
}

std::vector<AboutBlock> TextProvider::GetAboutBlocks(const std::string& /*appName*/,
                                                     const std::string& thanks,
                                                     const std::vector<AboutBlock>& extraBlocksContent) {
    std::vector<AboutBlock> blocks;
    blocks.emplace_back(GetText("AboutCopyright"), "", "");
    if (!thanks.empty()) blocks.emplace_back(thanks, "", "");
    blocks.emplace_back(GetText("AboutHelpUs"), "", "");
    TextHost* host = TextHost::Current();
    if (host != nullptr && host->IsDebugLogEnabled()) {
        blocks.emplace_back(GetText("CopyLogToClipboard"), ABOUT_BLOCK_COPY_LOG, "");
    }
    blocks.emplace_back(GetText("AboutThisAppUses"), "", "");
    blocks.emplace_back(
        GetText("AboutContentUiExtensions"),
        GetBSDLicenseText("User interface extension controls - BSD License", "Copyright (c) 2015"), "");
    blocks.emplace_back(GetText("AboutContentOpenSans"), GetApache20LicenseText(APACHE_COPYRIGHT_TEMPLATE),
                        "");
    blocks.emplace_back(GetText("AboutContentSarabun"), GetOpenFontLicenseText(), "");
    blocks.insert(blocks.end(), extraBlocksContent.begin(), extraBlocksContent.end());
    blocks.emplace_back(GetText("AboutWarranty"), "", "");
    blocks.emplace_back(GetText("AboutPrivacy"), "", "");
    blocks.emplace_back(GetText("AboutConflict"), "", "");
    return blocks;
}

std::string TextProvider::GetApache20LicenseText(const std::string& copyright) {
    return LicenceFile("apache-2.0-terms.txt") + "\n\n" + copyright + "\n\n" +
           LicenceFile("apache-2.0-notice.txt");
}

std::string TextProvider::GetBSDLicenseText(const std::string& title, const std::string& copyright) {
    return GetMitLicenseText(title, copyright);
}

std::string TextProvider::GetMitLicenseText(const std::string& title, const std::string& copyright) {
    return title + "\n\n" + copyright + "\n\n" + LicenceFile("mit.txt");
}

std::string TextProvider::GetOpenFontLicenseText() {
    return LicenceFile("ofl-1.1.txt");
}

void TextProvider::OnCreate() {
    textComponent = GetElement()->GetComponent<engine::Text>();
}

void TextProvider::OnStart() {
    UpdateText();
}

void TextProvider::UpdateText() {
    if (textComponent != nullptr) textComponent->SetText(GetText(idText));
}

}  // namespace zelvi
