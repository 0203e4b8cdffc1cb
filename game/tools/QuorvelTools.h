#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/Geometry.h"

namespace engine {
class Element;
}

namespace zelvi {

class AppFeatures;

// The framework's small shared operations: list shuffles, integer lists,
// angles, byte order, Base64, CRC-32, UTF-8 text helpers, and the device
// calls (store rating, e-mail, files as Base64). All static; none throws.
class QuorvelTools {
public:
    // Shuffles the first maxSize elements in place (-1: the whole list) into
    // a uniformly random cyclic permutation (Sattolo's algorithm): with two
    // or more elements none stays where it was. Later elements are left.
    template <typename T>
    static void Shuffle(std::vector<T>& list, int maxSize = -1) {
        int n =
            maxSize == -1 ? static_cast<int>(list.size()) : std::min(maxSize, static_cast<int>(list.size()));
        while (n > 1) {
            --n;
            const int j = engine::Random::Range(0, n);
            std::swap(list[j], list[n]);
        }
    }

    // For 0 <= first < last < count: every position i of first..last swaps
    // with a position drawn from first..last (both included). Otherwise
    // nothing.
    template <typename T>
    static void ShuffleInterval(std::vector<T>& list, int first, int last) {
        if (first < 0 || first >= last || last >= static_cast<int>(list.size())) return;
        for (int i = first; i <= last; ++i) std::swap(list[i], list[engine::Random::Range(first, last + 1)]);
    }

    // The `length` elements of data from `index` on; only the part that
    // exists when the range reaches outside the data.
    template <typename T>
    static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
        const long long size = static_cast<long long>(data.size());
        const long long begin = std::clamp<long long>(index, 0, size);
        const long long end = std::clamp<long long>(static_cast<long long>(index) + length, begin, size);
        return std::vector<T>(data.begin() + begin, data.begin() + end);
    }

    template <typename T>
    static bool In(const T& val, const std::vector<T>& values) {
        return std::find(values.begin(), values.end(), val) != values.end();
    }

    // Breaks ideographic text into lines of charsPerLine characters; a
    // closing mark (。，”）》•」、) following a full line joins that line
    // instead of starting the next one. charsPerLine <= 0 breaks nothing.
    static std::string FormatChineseOrJapaneseText(const std::string& text, int charsPerLine);

    // "3,4" for (",", {3, 4}); "" for no items.
    static std::string ImplodeIntegerList(const std::string& glue, const std::vector<int>& items);
    // Splits text at every character of `separator` and reads each piece as
    // a decimal int (surrounding white space and a sign allowed). "" and any
    // piece that is not an int give an empty list.
    static std::vector<int> ExplodeIntegerList(const std::string& separator, const std::string& text);

    // Signed angle in degrees from `from` to `to`, counter-clockwise
    // positive; 0 when either vector is (almost) zero.
    static float SignedAngle(engine::Vec2 from, engine::Vec2 to);

    // Percent-encoding of the UTF-8 bytes of url (letters, digits and "-_.~"
    // kept), spaces as "%20": safe in a "mailto:" subject and body.
    static std::string EscapeURL(const std::string& url);

    static std::int32_t ToBigEndian(std::int32_t value);
    // Reverses bytes in place and reads a little-endian int from the first
    // four, so four big-endian bytes give their value; 0 with fewer than four.
    static std::int32_t ToIntFromBigEndian(std::vector<std::uint8_t>& bytes);

    // Base64 (standard alphabet, padded) of the text's UTF-8 bytes.
    static std::string ToBase64(const std::string& value);
    // The text of Base64 data; "" when value is not valid Base64. Line
    // breaks, tabs and spaces in the data are skipped.
    static std::string FromBase64(const std::string& value);
    // The same for raw bytes; false for invalid Base64.
    static std::string BytesToBase64(std::span<const std::uint8_t> bytes);
    static bool Base64ToBytes(std::string_view value, std::vector<std::uint8_t>& bytes);

    // zlib's CRC-32, most significant byte first.
    static std::array<std::uint8_t, 4> Crc32(std::span<const std::uint8_t> bytes);
    static std::array<std::uint8_t, 4> Crc32(std::string_view bytes);

    // Screen element helpers (defined with the screen code).
    static void ShuffleChildren(engine::Element* parent);
    static void DeleteAllChildren(engine::Element* parent);
    static void DeleteAllChildren(engine::Element* parent, bool setInactiveBeforeDestroy);

    static std::string RemovePrefix(const std::string& text, const std::string& prefix);
    static std::string RemoveSuffix(const std::string& text, const std::string& suffix);
    static std::string RemovePrefixAndSuffix(const std::string& text, const std::string& prefix,
                                             const std::string& suffix);
    // The last component of a path ("/" or "\\" separated).
    static std::string GetFileNameFromPath(const std::string& path);

    // A new instance of the program's feature set.
    static std::unique_ptr<AppFeatures> CreateSpecificAppFeatures();

    // UTF-8 text measured and trimmed the way the limits of the game are
    // written: in UTF-16 code units, and "white space" as the Unicode
    // White_Space characters. Invalid UTF-8 bytes count as one U+FFFD each.
    static int GetUtf16Length(std::string_view text);
    // The longest prefix of text of at most maxUnits UTF-16 code units that
    // ends between two characters as a reader sees them: a flag, an emoji
    // sequence joined by ZWJ or with a modifier, a letter with its marks or
    // a conjunct is kept whole or left out whole.
    static std::string TruncateToUtf16Length(const std::string& text, int maxUnits);
    static bool IsWhiteSpace(char32_t c);
    static std::string TrimWhiteSpace(std::string_view text);
    // Text with every invalid UTF-8 sequence replaced by U+FFFD.
    static std::string SanitizeUtf8(std::string_view text);
    static std::vector<char32_t> DecodeUtf8(std::string_view text);
    static std::string EncodeUtf8(const std::vector<char32_t>& codePoints);
    static void AppendUtf8(std::string& out, char32_t codePoint);
    // A decimal int with optional surrounding white space and sign, within
    // the range of int; false for anything else.
    static bool TryParseInt(std::string_view text, int& value);

    // Device calls.
    // The device's Android API level; -1 where there is none (the desktop).
    static int GetAndroidSdkLevel();
    // Opens the application's store rating page, when it has one.
    static void RequestRate();
    // Opens the e-mail composer with "mailto:" + email + "?subject=...&body=...".
    // The address goes in as given; subject and body are escaped.
    static void RequestSendEmail(const std::string& email, const std::string& subject,
                                 const std::string& body);
    // The whole file in Base64; "" for an empty path or an unreadable file.
    static std::string FileToBase64(const std::string& filePath);
    // Decodes Base64 data into the file (replacing it); false on bad data or
    // a file that cannot be written.
    static bool SaveFileFromBase64String(const std::string& data, const std::string& filePath);
};

// The game's small random operations.
class Tools {
public:
    // Removes and returns the element at a uniformly drawn position; a
    // default value for an empty list.
    template <typename T>
    static T ExtractRandom(std::vector<T>& list) {
        if (list.empty()) return T{};
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        T value = std::move(list[index]);
        list.erase(list.begin() + index);
        return value;
    }

    // Shuffles with the generator running from `seed` (a state from
    // GetNewRandomState), so the permutation depends only on the seed and
    // the length; the generator's own sequence is left as it was.
    template <typename T>
    static void SortWithSeed(std::vector<T>& list, const std::string& seed) {
        const std::string saved = engine::Random::GetState();
        UseSeed(seed);
        QuorvelTools::Shuffle(list);
        engine::Random::SetState(saved);
    }

    // A generator state seeded from the millisecond tick count, drawn without
    // disturbing the running sequence.
    static std::string GetNewRandomState();

private:
    // Runs the generator from the seed; a string that is no state seeds it
    // from a hash of the string, still the same for the same string.
    static void UseSeed(const std::string& seed);
};

}  // namespace zelvi
