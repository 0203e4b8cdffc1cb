#include "game/model/StockCardDump.h"

namespace zelvi {

// Replaced by the repository's dump once the card model exists.
int DumpStockCards(std::string_view languageCode, std::ostream&, std::ostream& err) {
    err << "zelvi: cannot dump cards for '" << languageCode << "': the card model is not built yet\n";
    return 2;
}

}  // namespace zelvi
