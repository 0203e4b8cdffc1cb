// Integer lists and numbers read from stored text: "1,5,-3" with a separator
// of the caller's, single integers, vectors and rotations.

#include "fuzz/FuzzSupport.h"
#include "game/tools/QuorvelTools.h"
#include "game/tools/QuorvelToolsConversions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // "separator NUL text", or the whole input with ",".
    const auto [first, rest] = fuzz::SplitAt(fuzz::AsText(data, size), '\0');
    const bool split = first.size() < size;
    const std::string separator = split ? std::string(first) : ",";
    const std::string text = split ? std::string(rest) : std::string(first);

    const std::vector<int> items = zelvi::QuorvelTools::ExplodeIntegerList(separator, text);
    fuzz::Require(items.size() <= text.size() + 1, "more numbers than characters");
    if (!separator.empty()) {
        const std::string joined = zelvi::QuorvelTools::ImplodeIntegerList(separator, items);
        // Numbers written back with a one-character separator that cannot be
        // part of a number read back the same.
        const unsigned char c = static_cast<unsigned char>(separator[0]);
        if (separator.size() == 1 && c < 0x80 && std::string_view("-+0123456789 \t\n\r\f\v").find(separator[0]) ==
                                                      std::string_view::npos) {
            fuzz::Require(zelvi::QuorvelTools::ExplodeIntegerList(separator, joined) == items,
                          "an integer list does not read back");
        }
    }

    int value = 0;
    if (zelvi::QuorvelTools::TryParseInt(text, value)) {
        int again = 0;
        fuzz::Require(zelvi::QuorvelTools::TryParseInt(std::to_string(value), again) && again == value,
                      "a parsed integer does not read back");
    }
    zelvi::Conversions::StringToInt(text, -1);
    zelvi::Conversions::StringToVector3(text, zelvi::Vector3{});
    zelvi::Conversions::StringToVector3(text, engine::Vec2{});
    zelvi::Conversions::StringToQuaternion(text, zelvi::Quaternion{});
    return 0;
}
