/*
 * Checks the language code before anything is built, then fills a repository of its own and prints
 * its stock cards in list order.
 */
#include "game/model/StockCardDump.h"

#include <optional>

#include "game/model/Repository.h"
#include "game/text/QuorvelLanguage.h"
#include "game/text/QuorvelLanguageTools.h"

namespace zelvi {

int DumpStockCards(std::string_view languageCode, std::ostream& out, std::ostream& err) {
    std::optional<QuorvelLanguage> language = QuorvelLanguageTools::ParseLanguageCode(languageCode);
    if (!language) {
        err << "zelvi: unknown language code '" << languageCode
            << "' (use an interface language code such as en, es, pt, uk, fr, tr, pl, it, ru)\n";
        return 2;
    }
    Repository repository;
    repository.Initialize(*language);
    // Counts along with the list, so the number printed is the card's index in GetStockCards and
    // not a value read from the card.
    int position = 0;
    for (const Card& card : repository.GetStockCards()) {
        out << position++ << '\t' << card.GetTitle();
        for (const std::string& choice : card.GetChoices()) out << '\t' << choice;
        out << '\n';
    }
    return 0;
}

}  // namespace zelvi
