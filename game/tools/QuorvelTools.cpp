// QuorvelTools: integer lists, angles, names and paths, and the game's
// seeded shuffles (Tools). The other topics have their own files:
// QuorvelToolsText.cpp (UTF-8 text), QuorvelToolsEncoding.cpp (URL escaping,
// byte order, Base64, CRC-32), QuorvelToolsElements.cpp (screen elements),
// QuorvelToolsDevice.cpp (device calls) and, in the application layer,
// game/core/QuorvelToolsApp.cpp.
#include "game/tools/QuorvelTools.h"

#include <chrono>
#include <cmath>

namespace zelvi {

std::string QuorvelTools::ImplodeIntegerList(const std::string& glue, const std::vector<int>& items) {
    std::string result;
    for (size_t i = 0; i < items.size(); ++i) {
        // The glue goes before each item but the first, so none trails at the end.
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
        // With an empty separator the whole text is one piece. Otherwise each character of the
        // separator splits by itself: "3, 4" with separator ", " yields "3", an empty piece and
        // "4", and the empty piece makes the result empty.
        const size_t end = separator.empty() ? std::string::npos : text.find_first_of(separator, start);
        int value = 0;
        if (!TryParseInt(std::string_view(text).substr(
                             start, end == std::string::npos ? std::string::npos : end - start),
                         value)) {
            return {};
        }
        result.push_back(value);
        if (end == std::string::npos) break;
        // After a trailing separator start equals the text's length, which substr accepts; the
        // empty last piece then fails to parse, so "3," gives an empty list.
        start = end + 1;
    }
    return result;
}

float QuorvelTools::SignedAngle(engine::Vec2 from, engine::Vec2 to) {
    const float d = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    const float cosine = std::clamp((from.x * to.x + from.y * to.y) / d, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 57.29578f;
    // The sign comes from the cross product: (1, 0) to (0, 1) gives +90 and the reverse gives -90.
    // Opposite vectors, with a cross product of zero, give +180.
    return from.x * to.y - from.y * to.x < 0 ? -angle : angle;
}

std::string QuorvelTools::RemovePrefix(const std::string& text, const std::string& prefix) {
    // No length check is needed: compare clamps to the end of a shorter text and reports a
    // difference.
    if (!prefix.empty() && text.compare(0, prefix.size(), prefix) == 0) return text.substr(prefix.size());
    return text;
}

std::string QuorvelTools::RemoveSuffix(const std::string& text, const std::string& suffix) {
    // The length check must come first, because the unsigned subtraction below would wrap for a
    // text shorter than the suffix.
    if (!suffix.empty() && text.size() >= suffix.size() &&
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return text.substr(0, text.size() - suffix.size());
    }
    return text;
}

std::string QuorvelTools::RemovePrefixAndSuffix(const std::string& text, const std::string& prefix,
                                                const std::string& suffix) {
    // The prefix goes first and the suffix is matched against what remains, so "aba" without "ab"
    // and "ba" gives "a".
    return RemoveSuffix(RemovePrefix(text, prefix), suffix);
}

std::string QuorvelTools::GetFileNameFromPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Tools::GetNewRandomState() {
    // InitState below overwrites the shared generator, so its state has to be saved before and
    // restored after the new state is read.
    const std::string saved = engine::Random::GetState();
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    engine::Random::InitState(static_cast<std::uint64_t>(ticks.count()));
    std::string state = engine::Random::GetState();
    engine::Random::SetState(saved);
    return state;
}

void Tools::UseSeed(const std::string& seed) {
    // A valid state is restored directly; only a string that SetState rejects goes on to the hash.
    if (engine::Random::SetState(seed)) return;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // Reading the bytes as unsigned keeps the hash the same whether or not plain char is signed on
    // the platform.
    for (unsigned char c : seed) hash = (hash ^ c) * 1099511628211ull;
    engine::Random::InitState(hash);
}

}  // namespace zelvi
