#pragma once
// The one text form of a number used everywhere: the invariant culture's default form, i.e. the
// shortest text that reads back to the same value ("1", "0.1", "1.5", "1E-05", "1E+21", "NaN",
// "Infinity", "-Infinity"). Exponents appear below 1E-04 and from 1E+07 (float) / 1E+15 (double)
// unless the digits themselves need more places.
#include <string>

namespace platform {

std::string FloatToString(float value);
std::string DoubleToString(double value);

}  // namespace platform
