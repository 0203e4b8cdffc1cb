// Base64 read from imported files and stored pictures.

#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/tools/QuorvelTools.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zelvi::QuorvelTools;
    const std::string_view text = fuzz::AsText(data, size);

    // Hostile text: whatever decodes must encode to the same bytes again.
    std::vector<std::uint8_t> decoded;
    if (QuorvelTools::Base64ToBytes(text, decoded)) {
        fuzz::Require(decoded.size() <= size, "more bytes than characters");
        std::vector<std::uint8_t> again;
        fuzz::Require(QuorvelTools::Base64ToBytes(QuorvelTools::BytesToBase64(decoded), again) && again == decoded,
                      "decoded bytes do not survive another round");
    }
    QuorvelTools::FromBase64(std::string(text));

    // The same bytes as content: encoding then decoding gives them back.
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string encoded = QuorvelTools::BytesToBase64(bytes);
    fuzz::Require(encoded.size() == (size + 2) / 3 * 4, "encoded length");
    std::vector<std::uint8_t> back;
    fuzz::Require(QuorvelTools::Base64ToBytes(encoded, back), "own encoding refused");
    fuzz::Require(back == std::vector<std::uint8_t>(data, data + size), "own encoding decodes otherwise");
    const std::string asString(text);
    // Text travels as valid UTF-8.
    fuzz::Require(QuorvelTools::FromBase64(QuorvelTools::ToBase64(asString)) == QuorvelTools::SanitizeUtf8(asString),
                  "text round trip");
    return 0;
}
