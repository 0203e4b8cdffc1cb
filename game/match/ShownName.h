#pragma once

#include <string>

namespace zelvi {

// Player names as the game screen writes them into its sentences ("Sam's
// turn", "What would Sam choose?"): a name typed at any length would crowd
// the sentence off its card, so names longer than MAX_SHOWN_NAME_CHARS
// (UTF-16 units, as every text limit of the game counts) show as their
// beginning and "...". Whole characters are kept; the stored name is never
// touched.
inline constexpr int MAX_SHOWN_NAME_CHARS = 24;
std::string ShownName(const std::string& name);

}  // namespace zelvi
