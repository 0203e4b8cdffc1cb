#include "game/text/TextDump.h"

namespace zelvi {

// Replaced by the catalogue's dump once the catalogue exists.
int DumpTexts(std::string_view languageCode, std::ostream&, std::ostream& err) {
    err << "zelvi: cannot dump texts for '" << languageCode << "': the catalogue is not built yet\n";
    return 2;
}

}  // namespace zelvi
