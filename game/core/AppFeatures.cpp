/*
 * Supplies the defaults for document types, which answer no and leave the output arguments
 * untouched, and derives the localization codes from the subclass's language list.
 */
#include "game/core/AppFeatures.h"

#include <algorithm>

#include "game/text/QuorvelLanguageTools.h"

namespace zelvi {

bool AppFeatures::HasCFBundleDocumentTypes(std::string&, std::vector<std::string>&) {
    return false;
}

bool AppFeatures::HasUTExportedTypeDeclarations(std::string&, std::string&, std::vector<std::string>&) {
    return false;
}

std::vector<std::string> AppFeatures::GetCFBundleLocalizations() {
    std::vector<std::string> codes;
    for (QuorvelLanguage language : GetAvailableLanguages()) {
        std::string code = QuorvelLanguageTools::GetPListLanguageCode(language);
        // Languages can share a code: "en", "de", "en" becomes "de", "en" after sorting.
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

}  // namespace zelvi
