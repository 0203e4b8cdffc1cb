/*
 * Converts between UTF-8 bytes and code points, and measures, cuts and steps through text by whole
 * characters. The functions that read text all rest on DecodeUtf8At, which returns a length of at
 * least 1 even for invalid bytes, so the loops that advance by it always end. Nothing is kept
 * between calls.
 */
#include "engine/render/Utf8.h"

namespace engine {

DecodedChar DecodeUtf8At(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t b0 = byte(pos);
    const uint32_t offset = static_cast<uint32_t>(pos);
    if (b0 < 0x80) return {b0, offset, 1};
    int need;
    uint32_t cp;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
    } else {
        // A stray continuation byte, or a byte that can start no sequence, is consumed alone.
        return {REPLACEMENT_CHARACTER, offset, 1};
    }
    size_t i = pos + 1;
    for (int k = 0; k < need; ++k, ++i) {
        if (i >= text.size()) return {REPLACEMENT_CHARACTER, offset, static_cast<uint32_t>(i - pos)};
        const uint8_t b = byte(i);
        const uint8_t min = k == 0 ? lo : 0x80, max = k == 0 ? hi : 0xBF;
        // The length covers only the bytes accepted so far, so the offending byte is decoded again
        // as a possible start. E2 82 41 gives U+FFFD with length 2, then the letter A.
        if (b < min || b > max) return {REPLACEMENT_CHARACTER, offset, static_cast<uint32_t>(i - pos)};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, offset, static_cast<uint32_t>(need + 1)};
}

std::vector<DecodedChar> DecodeUtf8(std::string_view text) {
    std::vector<DecodedChar> out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const DecodedChar c = DecodeUtf8At(text, pos);
        out.push_back(c);
        pos += c.length;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    // Surrogates and values past U+10FFFF have no valid UTF-8 form; replacing them keeps the
    // output decodable.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT_CHARACTER;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const DecodedChar c = DecodeUtf8At(text, pos);
        // A U+FFFD already in the text also comes here and is written back as the same three
        // bytes, so valid text is unchanged. One bad byte grows to three.
        if (c.codepoint == REPLACEMENT_CHARACTER) {
            AppendUtf8(out, REPLACEMENT_CHARACTER);
        } else {
            out.append(text.substr(pos, c.length));
        }
        pos += c.length;
    }
    return out;
}

size_t NextCharBoundary(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    return pos + DecodeUtf8At(text, pos).length;
}

size_t PrevCharBoundary(std::string_view text, size_t pos) {
    if (pos == 0) return 0;
    if (pos > text.size()) pos = text.size();
    // Walk back over at most three continuation bytes, then check that the
    // sequence found really ends at pos; otherwise the byte before pos stands
    // alone (it is part of an invalid sequence).
    size_t start = pos - 1;
    for (int k = 0; k < 3 && start > 0 && (static_cast<uint8_t>(text[start]) & 0xC0) == 0x80; ++k) --start;
    // For 41 80 with pos 2, the walk reaches 41, whose length 1 is not 2, so the result is 1. For
    // a cut-off E2 82 the length is 2, and both bytes are stepped over together.
    if (DecodeUtf8At(text, start).length == pos - start) return start;
    return pos - 1;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        const DecodedChar c = DecodeUtf8At(text, pos);
        // An invalid sequence counts one unit, the same as the U+FFFD that SanitizeUtf8 puts in
        // its place.
        units += c.codepoint >= 0x10000 ? 2 : 1;
        pos += c.length;
    }
    return units;
}

std::string_view TruncateUtf16(std::string_view text, size_t maxUnits) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        const DecodedChar c = DecodeUtf8At(text, pos);
        const size_t n = c.codepoint >= 0x10000 ? 2 : 1;
        // With maxUnits 2, a letter followed by a character beyond U+FFFF would need 3 units, so
        // only the letter is returned. The result is a view into the caller's bytes, not a copy.
        if (units + n > maxUnits) return text.substr(0, pos);
        units += n;
        pos += c.length;
    }
    return text;
}

}  // namespace engine
