/*
 * Goes by the first character with a strong direction: digits, spaces and punctuation are passed
 * over, and a sentence without one strong letter comes back unchanged.
 */
#include "game/match/SentenceDirection.h"

#include "engine/render/Bidi.h"
#include "engine/render/Utf8.h"

namespace zelvi {

std::string LeftToRightSentence(const std::string& sentence) {
    for (const engine::DecodedChar& c : engine::DecodeUtf8(sentence)) {
        const engine::BidiClass bidi = engine::GetBidiClass(c.codepoint);
        if (bidi == engine::BidiClass::L) return sentence;
        if (bidi == engine::BidiClass::R || bidi == engine::BidiClass::AL) return "\u200E" + sentence;
    }
    return sentence;
}

}  // namespace zelvi
