#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace zelvi {

// Base of importers and exporters of a line-based key-value text format:
// lines separated by a line feed, each "key:value", split at the first ":"
// (keys cannot hold a colon, values can). White space around a line,
// carriage returns included, is ignored on reading. Fields are read back in
// the order they were written: every read consumes one line.
class QuorvelDataImporterExporter {
public:
    static constexpr const char* DATA_LINE_SEPARATOR = "\n";
    static constexpr char DATA_LINE_SEPARATOR_CHAR = '\n';
    static constexpr const char* BOOL_VALUE_TRUE = "true";
    static constexpr const char* BOOL_VALUE_FALSE = "false";
    static constexpr const char* APP_KEY_ID = "app";
    // The most bytes one binary read allocates; a larger count (from a
    // damaged or hostile file) reads this many.
    static constexpr int MAX_BINARY_READ = 16 * 1024 * 1024;

    virtual ~QuorvelDataImporterExporter() = default;

protected:
    // key + ":" + value + "\n".
    static std::string CreatePair(const std::string& key, const std::string& value);
    // name + ":" + the encoded value, without a line end.
    static std::string KeyValueToString(const std::string& name, const std::string& value);
    static std::string KeyValueToString(const std::string& name, const char* value);
    static std::string KeyValueToString(const std::string& name, int value);
    // The colour as eight digits RRGGBBAA of its bytes.
    static std::string KeyValueToString(const std::string& name, const engine::Color& value);
    static std::string KeyValueToString(const std::string& name, bool value);
    // name + ":" + the file's content in Base64 ("" when unreadable).
    static std::string KeyValueToStringFile(const std::string& name, const std::string& filePath);

    // The next line from `from`, trimmed, with `from` moved past its line
    // feed; "" with `from` unchanged at the end of the data.
    static std::string ReadNextLineFromData(const std::string& data, int& from);
    // Splits at the first ":"; false (both "") without one.
    static bool ReadPairFromString(const std::string& line, std::string& key, std::string& value);
    static bool ReadNextPairFromData(const std::string& data, int& from, std::string& key,
                                     std::string& value);
    // The next line as a pair; true only when its key is expectedKey. value
    // is the line's value either way ("" when the line is not a pair).
    static bool ReadNextValueFromData(const std::string& data, const std::string& expectedKey, int& from,
                                      std::string& value);
    // The next field: its decoded value when the key matched (and, for an
    // int, the value parsed), else defaultValue; returns whether it was read.
    static bool ReadNextFieldFromData(const std::string& data, const std::string& expectedKey, int& from,
                                      std::string& value, const std::string& defaultValue);
    static bool ReadNextFieldFromData(const std::string& data, const std::string& expectedKey, int& from,
                                      bool& value, bool defaultValue);
    static bool ReadNextFieldFromData(const std::string& data, const std::string& expectedKey, int& from,
                                      engine::Color& value, const engine::Color& defaultValue);
    static bool ReadNextFieldFromData(const std::string& data, const std::string& expectedKey, int& from,
                                      int& value, int defaultValue);

    // Each byte as two lower-case hexadecimal digits.
    static std::string HexStringFromBytes(const std::vector<std::uint8_t>& bytes);
    // numBytes bytes (at most MAX_BINARY_READ; none for a negative count) by
    // one read; bytes the reader does not deliver stay 0.
    static std::vector<std::uint8_t> ReadBytesFromBinary(std::istream& reader, int numBytes);
    // numBytes bytes read the same way, as UTF-8 text.
    static std::string ReadStringFromBinary(std::istream& reader, int numBytes);
    // Four bytes as a big-endian signed 32-bit integer.
    static std::int32_t ReadIntBigEndianFromBinary(std::istream& reader);
};

}  // namespace zelvi
