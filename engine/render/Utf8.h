#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 helpers shared by text layout and text editing. Invalid bytes are
// never dropped silently: each maximal invalid sequence reads as one U+FFFD,
// as the Unicode standard recommends, so a broken text still shows where it is
// broken.
constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

struct DecodedChar {
    uint32_t codepoint;
    uint32_t offset;  // byte offset of the sequence in the text
    uint32_t length;  // bytes it takes, 1..4
};

// Decodes the character starting at byte pos (pos < text.size()).
DecodedChar DecodeUtf8At(std::string_view text, size_t pos);
std::vector<DecodedChar> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, uint32_t codepoint);
// The text with every invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);

// Byte position of the character boundary after / before pos.
size_t NextCharBoundary(std::string_view text, size_t pos);
size_t PrevCharBoundary(std::string_view text, size_t pos);

// Length in UTF-16 code units (characters beyond U+FFFF count two), the unit
// in which the game limits text lengths.
size_t Utf16Length(std::string_view text);
// The longest prefix whose UTF-16 length is at most maxUnits, never cutting a
// character in two.
std::string_view TruncateUtf16(std::string_view text, size_t maxUnits);

}  // namespace engine
