/*
 * Converts colours between floats, bytes and hexadecimal strings, and picks black or white to
 * contrast with a background. Parsing goes through ReadBytes and writing through ChannelToByte and
 * AppendByte, so the string forms share one digit order. Colour comparison by name works on the
 * written strings, while the index search compares float channels with a tolerance. The contrast
 * choice is the one operation with state: a process-wide cache that keeps its entries.
 */
#include "game/tools/QuorvelToolsColor.h"

#include <cmath>
#include <unordered_map>

namespace zelvi {

namespace {

constexpr const char* HEX = "0123456789ABCDEF";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lies outside the digit values 0 to 15, so callers can test for a negative result.
    return -1;
}

// Reads `count` two-digit hexadecimal bytes; false on a non-digit.
bool ReadBytes(const std::string& hex, int count, int* out) {
    // There is no bounds check here: callers must make sure that hex holds at least 2 * count
    // characters.
    for (int i = 0; i < count; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // "7F" gives 7 * 16 + 15 = 127. On a later failure the bytes already written stay in out,
        // so callers discard it.
        out[i] = high * 16 + low;
    }
    return true;
}

// channel * 255 truncated toward zero, wrapped into a byte.
std::uint8_t ChannelToByte(float channel) {
    const float scaled = channel * 255.0f;
    // NaN and infinities have no byte value and become 0.
    if (!std::isfinite(scaled)) return 0;
    // The wrap happens before the cast, since converting an out-of-range floating value to a byte
    // is undefined. A channel of 0.5 gives 127.5 and so 127; 1.01 gives 257 and wraps to 1.
    double wrapped = std::fmod(std::trunc(static_cast<double>(scaled)), 256.0);
    // fmod keeps the sign of its first operand, so a channel of -0.01 arrives as -2 and becomes
    // 254.
    if (wrapped < 0) wrapped += 256.0;
    return static_cast<std::uint8_t>(wrapped);
}

void AppendByte(std::string& out, std::uint8_t b) {
    out += HEX[b >> 4];
    out += HEX[b & 0xF];
}

std::string Upper(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

float Linearize(float c) {
    // Undoes the sRGB transfer curve, because luminance weights apply to linear light; dark values
    // use the straight segment.
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

std::unordered_map<std::string, engine::Color>& ContrastCache() {
    // Built on first use, so callers running during static initialisation also find it ready.
    static std::unordered_map<std::string, engine::Color> cache;
    return cache;
}

}  // namespace

engine::Color QuorvelColorTools::StringToColor(const std::string& hex) {
    int rgb[3];
    // The length test must precede ReadBytes, which indexes unchecked. Characters after the sixth
    // are ignored, so an eight-digit string yields its colour without the alpha.
    if (hex.size() < 6 || !ReadBytes(hex, 3, rgb)) return engine::Color{0, 0, 0, 0};
    return GetColor(rgb[0], rgb[1], rgb[2]);
}

std::string QuorvelColorTools::ColorToString(const engine::Color& color) {
    std::string out;
    AppendByte(out, ChannelToByte(color.r));
    AppendByte(out, ChannelToByte(color.g));
    AppendByte(out, ChannelToByte(color.b));
    return out;
}

engine::Color32 QuorvelColorTools::StringToColor32(const std::string& hex) {
    int rgba[4];
    if (hex.size() < 8 || !ReadBytes(hex, 4, rgba)) return engine::Color32{0, 0, 0, 0};
    return engine::Color32{static_cast<std::uint8_t>(rgba[0]), static_cast<std::uint8_t>(rgba[1]),
                           static_cast<std::uint8_t>(rgba[2]), static_cast<std::uint8_t>(rgba[3])};
}

std::string QuorvelColorTools::Color32ToString(const engine::Color32& color) {
    std::string out;
    AppendByte(out, color.r);
    AppendByte(out, color.g);
    AppendByte(out, color.b);
    AppendByte(out, color.a);
    return out;
}

engine::Color32 QuorvelColorTools::ColorToColor32(const engine::Color& color, std::uint8_t alpha) {
    // The alpha comes from the argument; color.a is not used.
    return engine::Color32{ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b), alpha};
}

engine::Color QuorvelColorTools::Color32ToColor(const engine::Color32& color) {
    return GetColor(color.r, color.g, color.b);
}

bool QuorvelColorTools::Color32Is0000(const engine::Color32& color) {
    return color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0;
}

bool QuorvelColorTools::IsSameColor(const engine::Color& color, const std::string& colorName) {
    // The comparison is of whole strings, so an eight-digit name never matches a float colour, and
    // the colour's alpha plays no part.
    return Upper(colorName) == ColorToString(color);
}

bool QuorvelColorTools::IsSameColor(const engine::Color32& color, const std::string& colorName) {
    return Upper(colorName) == Color32ToString(color);
}

engine::Color QuorvelColorTools::GetContrastColor(const std::string& backgroundColorName) {
    auto& cache = ContrastCache();
    // The key is the string as given: "ff0000" and "FF0000" take separate entries with equal
    // colours. A malformed name is cached too, and gets white because it parses to black.
    auto found = cache.find(backgroundColorName);
    if (found != cache.end()) return found->second;
    const engine::Color result = GetSuitableContrastedColor(StringToColor(backgroundColorName));
    cache.emplace(backgroundColorName, result);
    return result;
}

engine::Color QuorvelColorTools::GetSuitableContrastedColor(const engine::Color& background) {
    const float luminance = 0.2126f * Linearize(background.r) + 0.7152f * Linearize(background.g) +
                            0.0722f * Linearize(background.b);
    // Pure red has luminance 0.2126 and gets white; pure green, at 0.7152, gets black.
    return luminance < 0.235f ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
}

std::size_t QuorvelColorTools::GetContrastCacheSize() {
    return ContrastCache().size();
}

int QuorvelColorTools::GetColorIndex(const engine::Color& color,
                                     const std::vector<engine::Color>& colorList) {
    for (size_t i = 0; i < colorList.size(); ++i) {
        const engine::Color& c = colorList[i];
        const float dr = c.r - color.r, dg = c.g - color.g, db = c.b - color.b, da = c.a - color.a;
        // Alpha counts as well. One byte step in a channel is about 0.0039, or 1.5e-5 squared, so
        // neighbouring byte colours stay distinct while rounding differences pass.
        if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return static_cast<int>(i);
    }
    return -1;
}

engine::Color QuorvelColorTools::GetColor(int r, int g, int b) {
    return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

}  // namespace zelvi
