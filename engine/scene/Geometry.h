#pragma once

#include <cmath>

namespace engine {

// A 2-vector: points and sizes in layout units or output pixels.
struct Vec2 {
    float x = 0, y = 0;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float k) const { return {x * k, y * k}; }
    // Component-wise product (scales, anchors).
    Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// An axis-aligned rectangle, y growing downwards: (x, y) is the top-left
// corner. The same layout as the renderer's RectF.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + w, y + h}; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    Vec2 Size() const { return {w, h}; }
    // Half-open: the right and bottom edges belong to the next rectangle.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool IsEmpty() const { return w <= 0 || h <= 0; }
    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
