#pragma once

#include <string_view>

namespace zelvi::usercard_text {

// The text without the Unicode white space at its ends (the characters a
// user can type around a question by accident: spaces, tabs, line breaks,
// no-break and ideographic spaces...).
std::string_view Trim(std::string_view text);

// Length in UTF-16 code units, the unit the editors' limits are counted in:
// one per character, two for characters outside the Basic Multilingual
// Plane. A byte that does not start a valid UTF-8 sequence counts as one.
int Utf16Length(std::string_view text);

}  // namespace zelvi::usercard_text
