#include "game/usercards/UserCardText.h"

#include <cstdint>

namespace zelvi::usercard_text {
namespace {

// Decodes the code point at text[pos]; sets `length` to the bytes it takes.
// An invalid sequence decodes as U+FFFD of length 1.
char32_t Decode(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t extra;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0xFFFD;
    }
    if (pos + extra >= text.size()) return 0xFFFD;
    for (std::size_t i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    length = extra + 1;
    return cp;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t length;
        if (!IsWhiteSpace(Decode(text, start, length))) break;
        start += length;
    }
    // Walk forward to find the end of the last character that is not white
    // space; UTF-8 cannot be decoded backwards without this care.
    std::size_t end = start;
    std::size_t pos = start;
    while (pos < text.size()) {
        std::size_t length;
        char32_t c = Decode(text, pos, length);
        pos += length;
        if (!IsWhiteSpace(c)) end = pos;
    }
    return text.substr(start, end - start);
}

int Utf16Length(std::string_view text) {
    int units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length;
        char32_t c = Decode(text, pos, length);
        units += c >= 0x10000 ? 2 : 1;
        pos += length;
    }
    return units;
}

}  // namespace zelvi::usercard_text
