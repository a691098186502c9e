#include "platform/base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace platform {

namespace {

// Lays out a number's significant digits: fixed notation while the decimal exponent lies in
// (-5, max(digits, precision)), scientific ("d.dddE+XX") otherwise. significant is the number
// of digits to round to, or none for the shortest that reads back to the same value.
template <typename T>
std::string Format(T value, int precision, std::optional<int> significant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    char buf[64];
    auto res = significant
                   ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                   *significant - 1)
                   : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);  // e.g. "-1.2345e+08"

    std::string out;
    std::size_t p = 0;
    if (sci[p] == '-') {
        out += '-';
        ++p;
    }
    std::size_t e = sci.find('e');
    std::string digits;
    for (std::size_t i = p; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exponent = std::atoi(sci.c_str() + e + 1);
    if (value == 0) exponent = 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    if (exponent > -5 && exponent < std::max(count, precision)) {
        if (exponent >= 0) {
            if (count <= exponent + 1) {
                out += digits;
                out.append(exponent + 1 - count, '0');
            } else {
                out += digits.substr(0, exponent + 1);
                out += '.';
                out += digits.substr(exponent + 1);
            }
        } else {
            out += "0.";
            out.append(-exponent - 1, '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (count > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// A single-precision value carries about seven decimal digits; the eighth and ninth that an
// exact read-back may need are noise to a reader.
constexpr int kFloatDigits = 7;

}  // namespace

std::string FloatToString(float value) {
    return Format(value, kFloatDigits, kFloatDigits);
}
std::string FloatToRoundTripString(float value) {
    return Format(value, kFloatDigits, std::nullopt);
}
std::string DoubleToString(double value) {
    return Format(value, 15, std::nullopt);
}

}  // namespace platform
