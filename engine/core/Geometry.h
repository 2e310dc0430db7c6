/*
 * Provides float value types for flat geometry, in a space where y grows upwards: points, sizes,
 * upright boxes and affine maps. A box stores its lower left corner and its size, and derives the
 * far edges on demand. An Affine is built from position, turn and scale, chained with the
 * multiplication operator, and then maps points through `apply` or boxes through `bounds`.
 * Equality is exact, with no tolerance for rounding.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    float length() const { return std::hypot(x, y); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Vec2 centre() const { return {width / 2, height / 2}; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect of(Vec2 origin, Size size) { return {origin.x, origin.y, size.width, size.height}; }
    static constexpr Rect of(Size size) { return of({}, size); }

    constexpr bool operator==(const Rect&) const = default;
    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr float right() const { return x + width; }
    constexpr float top() const { return y + height; }
    constexpr Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }

    // Points on the edges count as inside, whereas `overlaps` compares strictly: spans 0 to 10 and
    // 10 to 20 both contain 10 but do not overlap.
    constexpr bool contains(Vec2 point) const
    {
        return point.x >= x && point.x <= right() && point.y >= y && point.y <= top();
    }
    constexpr bool overlaps(const Rect& other) const
    {
        return x < other.right() && other.x < right() && y < other.top() && other.y < top();
    }
    constexpr Rect intersection(const Rect& other) const
    {
        // Boxes that lie apart give a zero side rather than a negative one, which `empty` detects:
        // spans 0 to 10 and 20 to 25 give left 20 and width max(0, 10 - 20) = 0.
        const float left = std::max(x, other.x);
        const float bottom = std::max(y, other.y);
        return {left, bottom, std::max(0.0f, std::min(right(), other.right()) - left),
                std::max(0.0f, std::min(top(), other.top()) - bottom)};
    }
    // The smallest box around both.
    constexpr Rect united(const Rect& other) const
    {
        const float left = std::min(x, other.x);
        const float bottom = std::min(y, other.y);
        return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
    }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    // Scales, then turns clockwise, then moves.
    static Affine of(Vec2 position, float degrees, Vec2 scale)
    {
        if (degrees == 0)
            return {scale.x, 0, 0, scale.y, position.x, position.y};
        constexpr float kRadiansPerDegree = 3.14159265f / 180;
        const float cos = std::cos(degrees * kRadiansPerDegree);
        const float sin = std::sin(degrees * kRadiansPerDegree);
        // At scale 1, 90 degrees gives about a = 0, b = -1, c = 1, d = 0, which takes (1, 0) to
        // (0, -1).
        return {cos * scale.x, -sin * scale.x, sin * scale.y, cos * scale.y, position.x, position.y};
    }

    constexpr Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }

    // The upright box around the mapped rectangle.
    Rect bounds(const Rect& rect) const
    {
        // The centre maps to the centre of the result, and the absolute values add up the reach of
        // both sides: a 4 by 2 box turned by 90 degrees becomes 2 by 4.
        const Vec2 centre = apply(rect.centre());
        const float width = std::abs(a) * rect.width + std::abs(c) * rect.height;
        const float height = std::abs(b) * rect.width + std::abs(d) * rect.height;
        return {centre.x - width / 2, centre.y - height / 2, width, height};
    }

    // Applies `inner` first.
    constexpr Affine operator*(const Affine& inner) const
    {
        // The inner offset passes through the outer map: outer scale 2 with tx = 10 and inner tx =
        // 5 give 2 * 5 + 10 = 20.
        const Vec2 origin = apply({inner.tx, inner.ty});
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                origin.x,
                origin.y};
    }

    constexpr float determinant() const { return a * d - b * c; }

    // A map that flattens the plane has no inverse, and gives the identity.
    constexpr Affine inverse() const
    {
        const float det = determinant();
        if (det == 0)
            return {};
        // Scale 2 with tx = 10 has determinant 4, and gives a = 0.5 and tx = -2 * 10 / 4 = -5, so
        // 20 goes back to 5.
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
};

constexpr Vec2 lerp(Vec2 from, Vec2 to, float t)
{
    // `t` is not clamped, so values outside 0 to 1 run on past the ends.
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)};
}

} // namespace engine
