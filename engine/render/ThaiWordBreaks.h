#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Thai is written without spaces between words, so a line may only break
// where a word ends; breaking anywhere else splits a word in two. The word
// boundaries come from libthai's dictionary.
bool IsThai(uint32_t codepoint);

// For the code points [0, count) of one paragraph: element k is true when a
// line may break before code point k, for every k whose neighbours on both
// sides are Thai. Elements elsewhere are false and left to the general
// rules. Without the dictionary every position between two Thai characters
// is allowed, which is what the layout did before.
std::vector<bool> ThaiWordBreaks(const uint32_t* codepoints, std::size_t count);

}  // namespace engine
