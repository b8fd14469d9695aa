// Plain value types of the engine's 2D space: points, sizes, rectangles, colours and affine
// transforms. Design units throughout, y pointing up. Everything here is a value; nothing is owned.
#pragma once

#include <cstdint>

namespace engine {

// A point or a vector in design units.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const = default;

    float length() const;
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Component-wise equality within `tolerance`.
    bool fuzzyEquals(const Vec2& o, float tolerance) const;

    static const Vec2 kZero;
    static const Vec2 kAnchorMiddle;
    static const Vec2 kAnchorBottomLeft;
    static const Vec2 kAnchorTopLeft;
};
inline constexpr Vec2 Vec2::kZero{0.0f, 0.0f};
inline constexpr Vec2 Vec2::kAnchorMiddle{0.5f, 0.5f};
inline constexpr Vec2 Vec2::kAnchorBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 Vec2::kAnchorTopLeft{0.0f, 1.0f};

constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

// A width and a height in design units.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const = default;

    static const Size kZero;
};
inline constexpr Size Size::kZero{0.0f, 0.0f};

// An axis-aligned rectangle: bottom-left origin and size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect& o) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    bool containsPoint(const Vec2& p) const;
    // True when the two rectangles overlap or touch.
    bool intersects(const Rect& o) const;
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& o) const;

    static const Rect kZero;
};
inline constexpr Rect Rect::kZero{};

// 8-bit colour without alpha.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const = default;

    static const Color3B kWhite;
    static const Color3B kBlack;
    static const Color3B kGray;
    static const Color3B kRed;
    static const Color3B kGreen;
    static const Color3B kBlue;
    static const Color3B kYellow;
};
inline constexpr Color3B Color3B::kWhite{255, 255, 255};
inline constexpr Color3B Color3B::kBlack{0, 0, 0};
inline constexpr Color3B Color3B::kGray{166, 166, 166};
inline constexpr Color3B Color3B::kRed{255, 0, 0};
inline constexpr Color3B Color3B::kGreen{0, 255, 0};
inline constexpr Color3B Color3B::kBlue{0, 0, 255};
inline constexpr Color3B Color3B::kYellow{255, 255, 0};

// 8-bit colour with alpha.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const = default;

    static const Color4B kWhite;
    static const Color4B kBlack;
};
inline constexpr Color4B Color4B::kWhite{255, 255, 255, 255};
inline constexpr Color4B Color4B::kBlack{0, 0, 0, 255};

// Floating-point colour with alpha, each channel 0..1.
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr Color4F(const Color3B& c, float alpha)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}
    constexpr bool operator==(const Color4F& o) const = default;
};

// A 2D affine transform mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr bool operator==(const AffineTransform& o) const = default;

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies the linear part only (no translation), for vectors.
    constexpr Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The axis-aligned box holding the transformed rectangle.
    Rect apply(const Rect& r) const;
    // The transform that undoes this one; the identity when this one is singular.
    AffineTransform invert() const;

    // `first`, then `then`: concat(f, t).apply(p) == t.apply(f.apply(p)).
    static AffineTransform concat(const AffineTransform& first, const AffineTransform& then);
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    static const AffineTransform kIdentity;
};
inline constexpr AffineTransform AffineTransform::kIdentity{};

} // namespace engine
