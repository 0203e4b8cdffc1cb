// The key-value text reader under every importer: lines, pairs and typed
// fields read one after another from hostile text, and the binary reads.

#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "game/exchange/QuorvelDataImporterExporter.h"

namespace {

class Reader : public zelvi::QuorvelDataImporterExporter {
public:
    static void Run(const std::string& data) {
        // Each read must move forward or report the end, so the loop ends.
        int from = 0;
        int lines = 0;
        while (true) {
            const int before = from;
            std::string key, value;
            const bool pair = ReadNextPairFromData(data, from, key, value);
            // Past the last line's end when it has no line feed.
            fuzz::Require(from >= before && from <= static_cast<int>(data.size()) + 1, "position out of the data");
            if (from == before) break;
            if (pair) fuzz::Require(key.find(':') == std::string::npos, "key holds the separator");
            ++lines;
        }
        fuzz::Require(lines <= static_cast<int>(data.size()), "more lines than bytes");

        // Typed fields, in the order an importer asks for them.
        from = 0;
        std::string text;
        bool flag = false;
        engine::Color color;
        int number = 0;
        for (int round = 0; round < 64 && from < static_cast<int>(data.size()); ++round) {
            switch (round % 4) {
                case 0: ReadNextFieldFromData(data, "app", from, text, "dflt"); break;
                case 1: ReadNextFieldFromData(data, "flag", from, flag, false); break;
                case 2: ReadNextFieldFromData(data, "colour", from, color, engine::Color{}); break;
                default: ReadNextFieldFromData(data, "count", from, number, 7); break;
            }
        }

        // The same bytes as a binary stream: a count, then that many bytes.
        // Counts are kept below 64 KiB: the reader's cap on larger ones is a
        // plain limit, and allocating it on every run would starve the search.
        std::istringstream binary(data);
        const std::int32_t count = ReadIntBigEndianFromBinary(binary) % 65536;
        const std::vector<std::uint8_t> bytes = ReadBytesFromBinary(binary, count);
        fuzz::Require(bytes.size() <= static_cast<std::size_t>(MAX_BINARY_READ), "binary read past its limit");
        fuzz::Require(count < 0 ? bytes.empty() : bytes.size() == std::min<std::size_t>(count, MAX_BINARY_READ),
                      "binary read of another size");
        ReadStringFromBinary(binary, count % 4096);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader::Run(std::string(fuzz::AsText(data, size)));
    return 0;
}
