/*
 * Encodes values as key-value lines, decodes them again, and reads raw bytes from binary streams.
 * Text reading is layered: a line is cut out and trimmed, split at its colon, its key compared
 * with the expected one, and the value then decoded as text, bool, colour or int. The caller's
 * cursor is the only state, and it moves past a line even when the key or value does not fit.
 * Binary reads go through one method that caps their size.
 */
#include "game/exchange/QuorvelDataImporterExporter.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "game/tools/QuorvelTools.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {

std::string QuorvelDataImporterExporter::CreatePair(const std::string& key, const std::string& value) {
    return key + ":" + value + DATA_LINE_SEPARATOR;
}

std::string QuorvelDataImporterExporter::KeyValueToString(const std::string& name, const std::string& value) {
    return name + ":" + value;
}

// Without this overload a string literal would pick the bool form, because pointer to bool is a
// standard conversion and beats the user-defined one to std::string.
std::string QuorvelDataImporterExporter::KeyValueToString(const std::string& name, const char* value) {
    return KeyValueToString(name, std::string(value != nullptr ? value : ""));
}

std::string QuorvelDataImporterExporter::KeyValueToString(const std::string& name, int value) {
    return name + ":" + std::to_string(value);
}

std::string QuorvelDataImporterExporter::KeyValueToString(const std::string& name,
                                                          const engine::Color& value) {
    return name + ":" + QuorvelColorTools::Color32ToString(value.ToColor32());
}

std::string QuorvelDataImporterExporter::KeyValueToString(const std::string& name, bool value) {
    return name + ":" + (value ? BOOL_VALUE_TRUE : BOOL_VALUE_FALSE);
}

std::string QuorvelDataImporterExporter::KeyValueToStringFile(const std::string& name,
                                                              const std::string& filePath) {
    return name + ":" + QuorvelTools::FileToBase64(filePath);
}

std::string QuorvelDataImporterExporter::ReadNextLineFromData(const std::string& data, int& from) {
    if (from < 0) from = 0;
    const size_t start = static_cast<size_t>(from);
    // A blank line also gives "", so a caller that must tell it from the end of the data has to
    // look at the cursor.
    if (start >= data.size()) return "";
    size_t end = data.find(DATA_LINE_SEPARATOR_CHAR, start);
    // A last line without a line feed is still read. In "a:1\nb:2" the cursor goes from 0 to 4 and
    // then to 8, one past the size of 7, which the check above takes as the end.
    if (end == std::string::npos) end = data.size();
    // Data longer than an int can address ends the reading there.
    from = static_cast<int>(std::min<size_t>(end + 1, static_cast<size_t>(INT32_MAX)));
    return QuorvelTools::TrimWhiteSpace(std::string_view(data).substr(start, end - start));
}

bool QuorvelDataImporterExporter::ReadPairFromString(const std::string& line, std::string& key,
                                                     std::string& value) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
        key.clear();
        value.clear();
        return false;
    }
    key = line.substr(0, colon);
    value = line.substr(colon + 1);
    return true;
}

bool QuorvelDataImporterExporter::ReadNextPairFromData(const std::string& data, int& from, std::string& key,
                                                       std::string& value) {
    // A blank line and the end of the data have no colon, so both come back as false with key and
    // value empty.
    return ReadPairFromString(ReadNextLineFromData(data, from), key, value);
}

bool QuorvelDataImporterExporter::ReadNextValueFromData(const std::string& data,
                                                        const std::string& expectedKey, int& from,
                                                        std::string& value) {
    std::string key;
    if (!ReadNextPairFromData(data, from, key, value)) return false;
    // The comparison is exact: the line was trimmed as a whole, but a space between key and colon
    // stays in the key and makes it differ.
    return key == expectedKey;
}

bool QuorvelDataImporterExporter::ReadNextFieldFromData(const std::string& data,
                                                        const std::string& expectedKey, int& from,
                                                        std::string& value, const std::string& defaultValue) {
    std::string raw;
    if (!ReadNextValueFromData(data, expectedKey, from, raw)) {
        value = defaultValue;
        return false;
    }
    // The second trim removes the space after the colon in a line such as "key: value".
    value = QuorvelTools::TrimWhiteSpace(raw);
    return true;
}

bool QuorvelDataImporterExporter::ReadNextFieldFromData(const std::string& data,
                                                        const std::string& expectedKey, int& from,
                                                        bool& value, bool defaultValue) {
    std::string text;
    if (!ReadNextFieldFromData(data, expectedKey, from, text, "")) {
        value = defaultValue;
        return false;
    }
    // Any text other than exactly "true" reads as false and still counts as read; the default
    // applies only when the field itself was not found.
    value = text == BOOL_VALUE_TRUE;
    return true;
}

bool QuorvelDataImporterExporter::ReadNextFieldFromData(const std::string& data,
                                                        const std::string& expectedKey, int& from,
                                                        engine::Color& value,
                                                        const engine::Color& defaultValue) {
    std::string text;
    if (!ReadNextFieldFromData(data, expectedKey, from, text, "")) {
        value = defaultValue;
        return false;
    }
    // A matching key is enough to return true here; the colour text is not checked separately.
    value = QuorvelColorTools::StringToColor(text);
    return true;
}

bool QuorvelDataImporterExporter::ReadNextFieldFromData(const std::string& data,
                                                        const std::string& expectedKey, int& from, int& value,
                                                        int defaultValue) {
    std::string text;
    int parsed = 0;
    // The value is parsed only after the key matched, but the line is consumed in either case, so
    // a bad number does not hold up the next field.
    if (!ReadNextFieldFromData(data, expectedKey, from, text, "") ||
        !QuorvelTools::TryParseInt(text, parsed)) {
        value = defaultValue;
        return false;
    }
    value = parsed;
    return true;
}

std::string QuorvelDataImporterExporter::HexStringFromBytes(const std::vector<std::uint8_t>& bytes) {
    static constexpr const char* DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: the byte 0x3F gives "3" and then "f".
        text += DIGITS[b >> 4];
        text += DIGITS[b & 0xF];
    }
    return text;
}

std::vector<std::uint8_t> QuorvelDataImporterExporter::ReadBytesFromBinary(std::istream& reader,
                                                                           int numBytes) {
    if (numBytes <= 0) return {};
    if (numBytes > MAX_BINARY_READ) {
        engine::LogError("Binary read of " + std::to_string(numBytes) + " bytes cut to " +
                         std::to_string(MAX_BINARY_READ));
        numBytes = MAX_BINARY_READ;
    }
    // The whole buffer is allocated before anything is read, so the count has to be capped by this
    // point.
    std::vector<std::uint8_t> bytes(static_cast<size_t>(numBytes), 0);
    // A short read shows only in the stream's state. With four bytes asked and two left, the
    // result is still four long, ending in two zeros.
    reader.read(reinterpret_cast<char*>(bytes.data()), numBytes);
    return bytes;
}

std::string QuorvelDataImporterExporter::ReadStringFromBinary(std::istream& reader, int numBytes) {
    const std::vector<std::uint8_t> bytes = ReadBytesFromBinary(reader, numBytes);
    // The length is passed explicitly so that a zero byte does not end the text early.
    return QuorvelTools::SanitizeUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::int32_t QuorvelDataImporterExporter::ReadIntBigEndianFromBinary(std::istream& reader) {
    // The bytes 00 00 01 02 give 258. At the end of the stream the missing bytes count as zeros,
    // so the caller must check the stream to notice.
    std::vector<std::uint8_t> bytes = ReadBytesFromBinary(reader, 4);
    return QuorvelTools::ToIntFromBigEndian(bytes);
}

}  // namespace zelvi
