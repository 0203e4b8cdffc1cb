/*
 * Turns numbers, vectors and quaternions into text and back. Reading goes through ReadFloats,
 * which is all or nothing: one bad component makes the caller return its default whole. Writing
 * goes through Join, which puts down the same separator and component order that the readers
 * expect, so the two sides must change together.
 */
#include "game/tools/QuorvelToolsConversions.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "game/tools/QuorvelTools.h"

namespace zelvi {

namespace {

// Exactly `count` finite numbers separated by single spaces.
bool ReadFloats(const std::string& data, size_t count, float* out) {
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t end = data.find(Conversions::VALUE_SEPARATOR, start);
        // The last number must have no separator after it and the earlier ones must have one. With
        // a count of 2, "1 2" passes, while "1", "1 2 3" and "1 2 " fail here.
        if ((end == std::string::npos) != (i + 1 == count)) return false;
        if (end == std::string::npos) end = data.size();
        const char* first = data.data() + start;
        const char* last = data.data() + end;
        if (first != last && *first == '+') ++first;  // "+1" reads as 1
        auto [ptr, ec] = std::from_chars(first, last, out[i]);
        // The finite test comes last because from_chars leaves out[i] unwritten on error. Checking
        // ptr refuses trailing text such as "1.5x", and isfinite refuses "inf" and "nan", which
        // from_chars accepts.
        if (ec != std::errc() || ptr != last || first == last || !std::isfinite(out[i])) return false;
        start = end + 1;
    }
    return true;
}

std::string FloatToString(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : "0";
}

std::string Join(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        // An empty result marks the first value, which works because FloatToString never returns
        // an empty string.
        if (!out.empty()) out += Conversions::VALUE_SEPARATOR;
        out += FloatToString(v);
    }
    return out;
}

}  // namespace

int Conversions::StringToInt(const std::string& data, int defaultValue) {
    int value = 0;
    // Unlike the vector readers, this tolerates white space around the number: " 12 " gives 12,
    // but "1.0" gives the default.
    return QuorvelTools::TryParseInt(data, value) ? value : defaultValue;
}

Vector3 Conversions::StringToVector3(const std::string& data, engine::Vec2 defaultValue) {
    float v[2];
    if (!ReadFloats(data, 2, v)) return Vector3{defaultValue.x, defaultValue.y, 0};
    return Vector3{v[0], v[1], 0};
}

Vector3 Conversions::StringToVector3(const std::string& data, Vector3 defaultValue) {
    float v[3];
    if (!ReadFloats(data, 3, v)) return defaultValue;
    return Vector3{v[0], v[1], v[2]};
}

Quaternion Conversions::StringToQuaternion(const std::string& data, Quaternion defaultValue) {
    float v[4];
    if (!ReadFloats(data, 4, v)) return defaultValue;
    return Quaternion{v[0], v[1], v[2], v[3]};
}

std::string Conversions::IntToString(int value) {
    return std::to_string(value);
}

std::string Conversions::Vector2ToString(engine::Vec2 v) {
    return Join({v.x, v.y});
}

std::string Conversions::Vector3ToString(Vector3 v) {
    return Join({v.x, v.y, v.z});
}

std::string Conversions::QuaternionToString(Quaternion q) {
    return Join({q.x, q.y, q.z, q.w});
}

}  // namespace zelvi
