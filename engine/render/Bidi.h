#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Just enough of the Unicode bidirectional algorithm for names and short
// texts that mix Hebrew or Arabic with Latin and digits: no explicit
// embeddings or isolates (their control characters are ignored), one level
// run per paragraph. Implemented: paragraph direction from the first strong
// character, the weak-type rules (numbers after Arabic letters are Arabic
// numbers, separators between numbers, terminators next to numbers),
// neutrals between equal directions, implicit levels, trailing whitespace
// back at the paragraph level, and reversal of runs by level.

enum class BidiClass : uint8_t {
    L,    // left to right letters
    R,    // Hebrew and other right-to-left letters
    AL,   // Arabic letters
    EN,   // European digits
    AN,   // Arabic-Indic digits
    ES,   // plus and minus
    ET,   // currency, percent, degree...
    CS,   // comma, full stop, colon, slash, no-break space
    NSM,  // combining marks: take the class of their base
    BN,   // format controls (joiners, marks, ignored embeddings)
    WS,   // spaces
    S,    // tabs
    B,    // line and paragraph breaks
    ON,   // other neutrals: punctuation, symbols, emoji
};

BidiClass GetBidiClass(uint32_t codepoint);

struct BidiParagraph {
    int level = 0;                // 0 left to right, 1 right to left
    std::vector<uint8_t> levels;  // embedding level per character
    bool mixed = false;           // some level differs from 0
};

// Levels of one paragraph (no '\n' inside). The paragraph is right to left
// when its first strong character is; an all-neutral one is left to right.
BidiParagraph ResolveBidi(std::span<const uint32_t> codepoints);

// Whitespace at the end of a line goes back to the paragraph level, so a
// space typed after a Hebrew name stays at the end the reader expects.
void ResetTrailingWhitespace(std::span<const uint32_t> codepoints, std::span<uint8_t> levels,
                             int paragraphLevel);

// Visual order, left to right, of the items of a line given their levels:
// from the highest level down to the lowest odd one, every maximal run at
// that level or above is reversed. Returns indices into levels.
std::vector<size_t> VisualOrder(std::span<const uint8_t> levels);

}  // namespace engine
