#pragma once
// The one text form of a number used everywhere, in the invariant culture ("1", "0.1", "1.5",
// "1E-05", "1E+21", "NaN", "Infinity", "-Infinity"). Exponents appear below 1E-04 and from
// 1E+07 (float) / 1E+15 (double) unless the digits themselves need more places.
#include <string>

namespace platform {

// A float as a player reads it: rounded to at most seven significant digits, trailing zeros
// dropped (1.6f + 0.2f is "1.8", 3.4028235E+38 is "3.402823E+38").
std::string FloatToString(float value);
// A float's shortest text that reads back to the very same float (1.6f + 0.2f is
// "1.8000001"): for lines that are read back and compared, such as replayed positions.
std::string FloatToRoundTripString(float value);
// A double's shortest text that reads back to the very same double.
std::string DoubleToString(double value);

}  // namespace platform
