// UTF-8 helpers that every stored or typed text goes through: decoding,
// repairing, measuring in UTF-16 units, cutting and trimming.

#include "engine/render/Utf8.h"
#include "fuzz/FuzzSupport.h"
#include "game/tools/QuorvelTools.h"

namespace {

bool IsValidUtf8(std::string_view text) {
    for (const engine::DecodedChar& c : engine::DecodeUtf8(text)) {
        if (c.codepoint == engine::REPLACEMENT_CHARACTER && text.substr(c.offset, c.length) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zelvi::QuorvelTools;
    const std::string_view text = fuzz::AsText(data, size);

    // Decoding covers every byte exactly once, in order.
    std::size_t covered = 0;
    for (const engine::DecodedChar& c : engine::DecodeUtf8(text)) {
        fuzz::Require(c.offset == covered && c.length >= 1 && c.length <= 4, "decoded sequences leave a gap");
        covered += c.length;
    }
    fuzz::Require(covered == size, "decoding does not cover the text");

    // Repair gives valid text that repairs to itself.
    const std::string sane = engine::SanitizeUtf8(text);
    fuzz::Require(IsValidUtf8(sane), "repaired text is not valid");
    fuzz::Require(engine::SanitizeUtf8(sane) == sane, "repair is not stable");
    fuzz::Require(QuorvelTools::EncodeUtf8(QuorvelTools::DecodeUtf8(sane)) == sane, "decode and encode disagree");
    // The game's own repair (one U+FFFD for each invalid byte, where the
    // engine's takes a maximal invalid sequence as one) is valid and stable.
    const std::string gameSane = QuorvelTools::SanitizeUtf8(text);
    fuzz::Require(IsValidUtf8(gameSane) && QuorvelTools::SanitizeUtf8(gameSane) == gameSane, "game repair");

    // Boundaries walk forward and back through the same positions.
    for (std::size_t pos = 0; pos < size;) {
        const std::size_t next = engine::NextCharBoundary(text, pos);
        fuzz::Require(next > pos && next <= size, "next boundary does not move forward");
        fuzz::Require(engine::PrevCharBoundary(text, next) == pos, "boundaries disagree");
        pos = next;
    }

    // Lengths and cuts in UTF-16 units.
    const std::size_t units = engine::Utf16Length(text);
    fuzz::Require(engine::Utf16Length(sane) == units, "repair changed the length");
    const std::size_t limit = size == 0 ? 0 : data[0] % (units + 2);
    const std::string_view cut = engine::TruncateUtf16(text, limit);
    fuzz::Require(text.substr(0, cut.size()) == cut && engine::Utf16Length(cut) <= limit, "cut too long");
    const std::string cutWhole = QuorvelTools::TruncateToUtf16Length(std::string(text), static_cast<int>(limit));
    fuzz::Require(text.substr(0, cutWhole.size()) == cutWhole &&
                      QuorvelTools::GetUtf16Length(cutWhole) <= static_cast<int>(limit),
                  "cut at a reader's boundary too long");

    // Trimming takes only from the ends and leaves no white space there.
    const std::string trimmed = QuorvelTools::TrimWhiteSpace(text);
    fuzz::Require(trimmed.size() <= size && text.find(trimmed) != std::string_view::npos, "trim added text");
    if (!trimmed.empty()) {
        const std::vector<char32_t> points = QuorvelTools::DecodeUtf8(trimmed);
        fuzz::Require(!QuorvelTools::IsWhiteSpace(points.front()) && !QuorvelTools::IsWhiteSpace(points.back()),
                      "white space left at an end");
    }
    QuorvelTools::FormatChineseOrJapaneseText(std::string(text), size == 0 ? 1 : data[size - 1] % 24);
    return 0;
}
