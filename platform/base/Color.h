#pragma once
// Colours: Color with float channels in [0, 1], Color32 with byte channels, and conversions.
#include <cstdint>

namespace platform {

struct Color32;

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    // Each byte channel divided by 255.
    explicit Color(const Color32& c);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Channel-wise blend from a to b, with t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    // Channel-wise blend without clamping t (overshooting eases).
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, float k) {
        return {x.r * k, x.g * k, x.b * k, x.a * k};
    }
    friend constexpr Color operator*(float k, const Color& x) { return x * k; }
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Each channel clamped to [0, 1], times 255, rounded to the nearest byte.
    explicit Color32(const Color& c);

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// The value of one hexadecimal digit (either case), or -1 for any other character; colour texts
// such as "#FFD325" are read with it.
int HexDigitValue(char c);

}  // namespace platform
