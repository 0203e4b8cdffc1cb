// The byte encodings of QuorvelTools: URL escaping, byte order, Base64 and
// CRC-32.
#include <algorithm>

#include "game/tools/QuorvelTools.h"

namespace zelvi {

namespace {

constexpr const char* HEX_DIGITS = "0123456789ABCDEF";
// The position of a character is its 6-bit value. Base64Value computes the inverse from ranges, so
// both must agree.
constexpr const char* BASE64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for anything outside the alphabet, including '=', which is how Base64ToBytes refuses
// padding in the wrong place.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string QuorvelTools::EscapeURL(const std::string& url) {
    std::string result;
    result.reserve(url.size() * 3);
    // The unsigned type matters: a byte of 0x80 or more in a signed char would make c >> 4 a
    // negative index. Multi-byte characters are escaped byte by byte, so é in UTF-8 becomes
    // %C3%A9, and a space becomes %20.
    for (unsigned char c : url) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += HEX_DIGITS[c >> 4];
            result += HEX_DIGITS[c & 0xF];
        }
    }
    return result;
}

std::int32_t QuorvelTools::ToBigEndian(std::int32_t value) {
    // Unsigned shifts bring in zeros, where a negative signed value would smear its sign bit. The
    // swap is unconditional: 0x01020304 becomes 0x04030201.
    const auto u = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
}

std::int32_t QuorvelTools::ToIntFromBigEndian(std::vector<std::uint8_t>& bytes) {
    // Reverses the caller's own vector, even when it is too short and the result is 0. Bytes 00 00
    // 01 02 become 02 01 00 00 and read as 258. With more than four bytes, the last four of the
    // input count.
    std::reverse(bytes.begin(), bytes.end());
    if (bytes.size() < 4) return 0;
    const std::uint32_t u =
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<std::int32_t>(u);
}

std::string QuorvelTools::BytesToBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make 24 bits, cut into four 6-bit indexes. 4D 61 6E gives 19, 22, 5, 46,
        // which is "TWFu".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += BASE64_ALPHABET[v >> 18];
        out += BASE64_ALPHABET[(v >> 12) & 63];
        out += BASE64_ALPHABET[(v >> 6) & 63];
        out += BASE64_ALPHABET[v & 63];
    }
    // One or two bytes may remain. The missing ones count as zero and '=' fills the group: 4D
    // gives "TQ==" and 4D 61 gives "TWE=".
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += BASE64_ALPHABET[v >> 18];
        out += BASE64_ALPHABET[(v >> 12) & 63];
        out += rest == 2 ? BASE64_ALPHABET[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// White space is dropped first, and the remaining length must be a multiple of four, so unpadded
// text is refused. Empty text succeeds with no bytes. On failure the output may hold the groups
// decoded so far, so callers must check the result before using it.
bool QuorvelTools::Base64ToBytes(std::string_view value, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::string digits;
    digits.reserve(value.size());
    for (char c : value) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        digits += c;
    }
    if (digits.size() % 4 != 0) return false;
    bytes.reserve(digits.size() / 4 * 3);
    for (size_t i = 0; i < digits.size(); i += 4) {
        const bool last = i + 4 == digits.size();
        // Only the final group may be padded. "TQ==" gives v = 0x4D0000 and one byte, while "TR=="
        // gives 0x4D1000 and is refused for its leftover bits.
        int padding = 0;
        if (last && digits[i + 3] == '=') padding = digits[i + 2] == '=' ? 2 : 1;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = k >= 4 - padding ? 0 : Base64Value(digits[i + k]);
            if (d < 0) return false;
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // Padding bits must be zero, as every encoder writes them.
        if ((padding == 1 && (v & 0xFF) != 0) || (padding == 2 && (v & 0xFFFF) != 0)) return false;
        bytes.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return true;
}

std::string QuorvelTools::ToBase64(const std::string& value) {
    // Invalid UTF-8 is replaced before encoding, so arbitrary binary data must go through
    // BytesToBase64 to survive unchanged.
    const std::string text = SanitizeUtf8(value);
    return BytesToBase64(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string QuorvelTools::FromBase64(const std::string& value) {
    std::vector<std::uint8_t> bytes;
    // Malformed input and an encoded empty string both give "". Callers that need to tell them
    // apart use Base64ToBytes.
    if (!Base64ToBytes(value, bytes)) return "";
    return SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::array<std::uint8_t, 4> QuorvelTools::Crc32(std::span<const std::uint8_t> bytes) {
    // Built once, on the first call. Each entry is the effect of eight single-bit steps on one
    // byte value, which lets the main loop take a whole byte at a time.
    static const auto TABLE = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) crc = TABLE[(crc ^ b) & 0xFF] ^ (crc >> 8);
    crc ^= 0xFFFFFFFFu;
    // Most significant byte first, whatever the machine's byte order: the text "123456789" gives
    // CB F4 39 26. Empty input gives four zero bytes, as the two inversions cancel.
    return {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
            static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)};
}

std::array<std::uint8_t, 4> QuorvelTools::Crc32(std::string_view bytes) {
    return Crc32(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace zelvi
