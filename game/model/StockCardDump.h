#pragma once

#include <ostream>
#include <string_view>

namespace zelvi {

// `zelvi --dump-cards LANG`: the stock cards that Repository.Initialize
// registers for that interface language code, one line per card: position,
// a tab, the title, then a tab before each choice. Returns the exit code:
// 0, or 2 (with a message on err) for an unknown language code.
int DumpStockCards(std::string_view languageCode, std::ostream& out, std::ostream& err);

}  // namespace zelvi
