#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The platform's Thai word finder: for one run of `length` Thai code points
// (length > 1), sets breaks[offset + k] where a word starts at k (0 < k <
// length). Returns false, touching nothing, when the platform has no word
// dictionary; the caller then allows every position.
bool FindThaiRunBreaks(const uint32_t* run, std::size_t length, std::vector<bool>& breaks,
                       std::size_t offset);

}  // namespace engine
