/*
 * Converts colours between float and byte channels, blends them and reads hex digits.
 */
#include "platform/base/Color.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::uint8_t ToByte(float channel) {
    // NaN clamps to 0 rather than reaching the float-to-int conversion.
    float c = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    // Rounding to the nearest byte lets a byte survive the trip to float and back; cutting off
    // could lose a step.
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}
}  // namespace

Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    // Outside 0 to 1 this extrapolates: from 0.2 to 0.4, t = 2 gives 0.6.
    return a + (b - a) * t;
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // No digit has this value, so callers can tell a bad character from '0'.
    return -1;
}

}  // namespace platform
