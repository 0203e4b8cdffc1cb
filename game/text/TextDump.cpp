/*
 * Prints every key of the embedded catalogue with its text in one chosen language, resolving each
 * key through TextProvider without the running application. The key list does not depend on the
 * language, so dumps of two languages line up.
 */
#include "game/text/TextDump.h"

#include <string>

#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextCatalogue.h"
#include "game/text/TextProvider.h"

namespace zelvi {

int DumpTexts(std::string_view languageCode, std::ostream& out, std::ostream& err) {
    std::optional<QuorvelLanguage> language = QuorvelLanguageTools::ParseLanguageCode(languageCode);
    if (!language) {
        err << "zelvi: unknown language code '" << languageCode
            << "' (use en or a code such as es, pt, zhHans)\n";
        return 2;
    }
    for (std::string_view key : TextCatalogue::Embedded().GetSortedKeys()) {
        std::string text = TextProvider::GetTextForLanguage(std::string(key), *language);
        out << key << '\t' << TextCatalogue::EscapeText(text) << '\n';
    }
    return 0;
}

}  // namespace zelvi
