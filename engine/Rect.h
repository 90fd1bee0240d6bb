/*
 * Stores a corner and a size and derives the far edges and the centre on each call, so changing x
 * or y moves the whole rectangle.
 */
#pragma once
// An axis-aligned rectangle: x, y of its lower left corner, width and height.
#include "engine/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Touching edges count, as in Contains: Rect(0, 0, 2, 2) and Rect(2, 0, 1, 1) overlap, since 2
    // <= 2 holds on x.
    constexpr bool Overlaps(const Rect& o) const {
        return o.x <= xMax() && o.xMax() >= x && o.y <= yMax() && o.yMax() >= y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
