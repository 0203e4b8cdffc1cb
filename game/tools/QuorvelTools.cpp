#include "game/tools/QuorvelTools.h"

#include <chrono>
#include <climits>
#include <cmath>


namespace zelvi {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr const char* HEX = "0123456789ABCDEF";
constexpr const char* BASE64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Decodes one character at text[i], advancing i; invalid or truncated
// sequences, overlong forms, surrogates and values above U+10FFFF yield
// U+FFFD and consume one byte.
char32_t DecodeOne(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length;
    char32_t value;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    if (i + length > text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += length;
    return value;
}

bool IsClosingMark(char32_t c) {
    switch (c) {
        case 0x3002:  // 。
        case 0xFF0C:  // ，
        case 0x201D:  // ”
        case 0xFF09:  // ）
        case 0x300B:  // 》
        case 0x2022:  // •
        case 0x300D:  // 」
        case 0x3001:  // 、
            return true;
        default:
            return false;
    }
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::vector<char32_t> QuorvelTools::DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    codePoints.reserve(text.size());
    for (size_t i = 0; i < text.size();) codePoints.push_back(DecodeOne(text, i));
    return codePoints;
}

void QuorvelTools::AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string QuorvelTools::EncodeUtf8(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) AppendUtf8(out, c);
    return out;
}

std::string QuorvelTools::SanitizeUtf8(std::string_view text) {
    return EncodeUtf8(DecodeUtf8(text));
}

int QuorvelTools::GetUtf16Length(std::string_view text) {
    long long units = 0;
    for (size_t i = 0; i < text.size();) units += DecodeOne(text, i) >= 0x10000 ? 2 : 1;
    return static_cast<int>(std::min<long long>(units, INT_MAX));
}

namespace {

// Characters that belong to the character before them: combining and
// spacing marks of the scripts the game shows, variation selectors, emoji
// modifiers and tags, joiners.
bool ExtendsPrevious(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range ranges[] = {
        {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
        {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
        {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0903},
        {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0981, 0x0983},
        {0x09BC, 0x09BC}, {0x09BE, 0x09CD}, {0x09D7, 0x09D7}, {0x09E2, 0x09E3}, {0x0E31, 0x0E31},
        {0x0E33, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D},
        {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
        {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
    };
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

bool IsRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// A virama joins the consonant after it into one syllable.
bool IsVirama(char32_t c) {
    return c == 0x094D || c == 0x09CD;
}

}  // namespace

std::string QuorvelTools::TruncateToUtf16Length(const std::string& text, int maxUnits) {
    // Cuts only where a reader sees a new character begin: never inside a
    // flag (a pair of regional indicators), an emoji joined by ZWJ, a letter
    // and its marks, or a conjunct, so a cut name never shows a stray half.
    long long units = 0;
    size_t i = 0;
    size_t cut = 0;  // the last boundary within the limit
    char32_t previous = 0;
    int regionalRun = 0;  // regional indicators in a row before this one
    while (i < text.size()) {
        size_t next = i;
        const char32_t c = DecodeOne(text, next);
        const int width = c >= 0x10000 ? 2 : 1;
        const bool boundary = i == 0 || !(ExtendsPrevious(c) || previous == 0x200D || (IsVirama(previous) && c >= 0x0900 && c <= 0x09FF) ||
                                          (IsRegionalIndicator(c) && regionalRun % 2 == 1));
        if (boundary) cut = i;
        if (units + width > maxUnits) return text.substr(0, cut);
        units += width;
        regionalRun = IsRegionalIndicator(c) ? regionalRun + 1 : 0;
        previous = c;
        i = next;
    }
    return text;
}

bool QuorvelTools::IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string QuorvelTools::TrimWhiteSpace(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t next = begin;
        if (!IsWhiteSpace(DecodeOne(text, next))) break;
        begin = next;
    }
    // The end of the last character that is not white space.
    size_t end = begin;
    for (size_t i = begin; i < text.size();) {
        if (!IsWhiteSpace(DecodeOne(text, i))) end = i;
    }
    return std::string(text.substr(begin, end - begin));
}

bool QuorvelTools::TryParseInt(std::string_view text, int& value) {
    const std::string trimmed = TrimWhiteSpace(text);
    size_t i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) negative = trimmed[i++] == '-';
    if (i == trimmed.size()) return false;
    long long magnitude = 0;
    for (; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN) return false;
    value = static_cast<int>(signedValue);
    return true;
}

std::string QuorvelTools::FormatChineseOrJapaneseText(const std::string& text, int charsPerLine) {
    const std::vector<char32_t> chars = DecodeUtf8(text);
    if (charsPerLine <= 0) return EncodeUtf8(chars);
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    long long deferred = 0;
    bool pendingBreak = false;
    const long long n = static_cast<long long>(chars.size());
    for (long long i = 0; i < n; ++i) {
        AppendUtf8(result, chars[i]);
        const bool breakDue = pendingBreak || (i - deferred) % charsPerLine == charsPerLine - 1;
        if (breakDue && i + 1 < n && IsClosingMark(chars[i + 1])) {
            ++deferred;
            pendingBreak = true;
            continue;
        }
        if (breakDue) result += '\n';
        pendingBreak = false;
    }
    return result;
}

std::string QuorvelTools::ImplodeIntegerList(const std::string& glue, const std::vector<int>& items) {
    std::string result;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) result += glue;
        result += std::to_string(items[i]);
    }
    return result;
}

std::vector<int> QuorvelTools::ExplodeIntegerList(const std::string& separator, const std::string& text) {
    std::vector<int> result;
    if (text.empty()) return result;
    size_t start = 0;
    while (true) {
        const size_t end = separator.empty() ? std::string::npos : text.find_first_of(separator, start);
        int value = 0;
        if (!TryParseInt(std::string_view(text).substr(
                             start, end == std::string::npos ? std::string::npos : end - start),
                         value)) {
            return {};
        }
        result.push_back(value);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

float QuorvelTools::SignedAngle(engine::Vec2 from, engine::Vec2 to) {
    const float d = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (d < 1e-15f) return 0.0f;
    const float cosine = std::clamp((from.x * to.x + from.y * to.y) / d, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 57.29578f;
    return from.x * to.y - from.y * to.x < 0 ? -angle : angle;
}

std::string QuorvelTools::EscapeURL(const std::string& url) {
    std::string result;
    result.reserve(url.size() * 3);
    for (unsigned char c : url) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += HEX[c >> 4];
            result += HEX[c & 0xF];
        }
    }
    return result;
}

std::int32_t QuorvelTools::ToBigEndian(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
}

std::int32_t QuorvelTools::ToIntFromBigEndian(std::vector<std::uint8_t>& bytes) {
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
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += BASE64_ALPHABET[v >> 18];
        out += BASE64_ALPHABET[(v >> 12) & 63];
        out += BASE64_ALPHABET[(v >> 6) & 63];
        out += BASE64_ALPHABET[v & 63];
    }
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
    const std::string text = SanitizeUtf8(value);
    return BytesToBase64(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string QuorvelTools::FromBase64(const std::string& value) {
    std::vector<std::uint8_t> bytes;
    if (!Base64ToBytes(value, bytes)) return "";
    return SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::array<std::uint8_t, 4> QuorvelTools::Crc32(std::span<const std::uint8_t> bytes) {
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
    return {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
            static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)};
}

std::array<std::uint8_t, 4> QuorvelTools::Crc32(std::string_view bytes) {
    return Crc32(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string QuorvelTools::RemovePrefix(const std::string& text, const std::string& prefix) {
    if (!prefix.empty() && text.compare(0, prefix.size(), prefix) == 0) return text.substr(prefix.size());
    return text;
}

std::string QuorvelTools::RemoveSuffix(const std::string& text, const std::string& suffix) {
    if (!suffix.empty() && text.size() >= suffix.size() &&
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return text.substr(0, text.size() - suffix.size());
    }
    return text;
}

std::string QuorvelTools::RemovePrefixAndSuffix(const std::string& text, const std::string& prefix,
                                                const std::string& suffix) {
    return RemoveSuffix(RemovePrefix(text, prefix), suffix);
}

std::string QuorvelTools::GetFileNameFromPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Tools::GetNewRandomState() {
    const std::string saved = engine::Random::GetState();
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    engine::Random::InitState(static_cast<std::uint64_t>(ticks.count()));
    std::string state = engine::Random::GetState();
    engine::Random::SetState(saved);
    return state;
}

void Tools::UseSeed(const std::string& seed) {
    if (engine::Random::SetState(seed)) return;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : seed) hash = (hash ^ c) * 1099511628211ull;
    engine::Random::InitState(hash);
}

}  // namespace zelvi
