#pragma once

#include <ostream>
#include <string_view>

namespace zelvi {

// `zelvi --dump-texts LANG`: every catalogue key with its text in that
// language, one line per key: key, a tab, the text with line breaks written
// as \n. Returns the exit code: 0, or 2 (with a message on err) for an
// unknown language code.
int DumpTexts(std::string_view languageCode, std::ostream& out, std::ostream& err);

}  // namespace zelvi
