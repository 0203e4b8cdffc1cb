// The UTF-8 text helpers of QuorvelTools: decoding (the engine's decoder),
// lengths in UTF-16 code units, cuts between characters as a reader sees
// them, white space, whole numbers and line breaks for ideographic text.
#include <algorithm>
#include <climits>

#include "engine/render/Utf8.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

namespace {

// One character at text[i], advancing i past it. The engine's decoder reads
// each maximal invalid sequence as one U+FFFD, as Unicode recommends.
char32_t DecodeOne(std::string_view text, size_t& i) {
    const engine::DecodedChar c = engine::DecodeUtf8At(text, i);
    i += c.length;
    return c.codepoint;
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

// Characters that belong to the character before them: combining and
// spacing marks of the scripts the game shows, variation selectors, emoji
// modifiers and tags, joiners.
bool ExtendsPrevious(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range ranges[] = {
        {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
        {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F}, {0x0670, 0x0670},
        {0x06D6, 0x06DC},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED}, {0x0900, 0x0903},
        {0x093A, 0x093C},   {0x093E, 0x094F},   {0x0951, 0x0957},   {0x0962, 0x0963}, {0x0981, 0x0983},
        {0x09BC, 0x09BC},   {0x09BE, 0x09CD},   {0x09D7, 0x09D7},   {0x09E2, 0x09E3}, {0x0E31, 0x0E31},
        {0x0E33, 0x0E3A},   {0x0E47, 0x0E4E},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF}, {0x200C, 0x200D},
        {0x20D0, 0x20FF},   {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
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

std::vector<char32_t> QuorvelTools::DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    codePoints.reserve(text.size());
    for (size_t i = 0; i < text.size();) codePoints.push_back(DecodeOne(text, i));
    return codePoints;
}

void QuorvelTools::AppendUtf8(std::string& out, char32_t c) {
    engine::AppendUtf8(out, c);
}

std::string QuorvelTools::EncodeUtf8(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) engine::AppendUtf8(out, c);
    return out;
}

std::string QuorvelTools::SanitizeUtf8(std::string_view text) {
    return engine::SanitizeUtf8(text);
}

int QuorvelTools::GetUtf16Length(std::string_view text) {
    return static_cast<int>(std::min<size_t>(engine::Utf16Length(text), INT_MAX));
}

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
        const bool boundary = i == 0 || !(ExtendsPrevious(c) || previous == 0x200D ||
                                          (IsVirama(previous) && c >= 0x0900 && c <= 0x09FF) ||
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

}  // namespace zelvi
