#pragma once

#include <string>

#include "engine/scene/Geometry.h"

namespace zelvi {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

// Numbers and vectors to and from text: components written in the shortest
// form that reads back exactly, separated by one space. A text is accepted
// only when it splits into exactly the expected number of numbers.
class Conversions {
public:
    static constexpr char VALUE_SEPARATOR = ' ';

    static int StringToInt(const std::string& data, int defaultValue);
    // Two numbers x y give (x, y, 0); anything else (default.x, default.y, 0).
    static Vector3 StringToVector3(const std::string& data, engine::Vec2 defaultValue);
    static Vector3 StringToVector3(const std::string& data, Vector3 defaultValue);
    static Quaternion StringToQuaternion(const std::string& data, Quaternion defaultValue);

    static std::string IntToString(int value);
    static std::string Vector2ToString(engine::Vec2 v);
    static std::string Vector3ToString(Vector3 v);
    static std::string QuaternionToString(Quaternion q);
};

}  // namespace zelvi
