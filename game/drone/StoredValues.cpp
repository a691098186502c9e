/*
 * Reads a number from the settings store and brings it into the caller's range before anything
 * computes with it. Both loaders take the same path: a missing key returns the fallback at once,
 * otherwise the value is clamped, and a warning is logged if that changed it. The caller must pass
 * lo no greater than hi.
 */
#include "game/drone/StoredValues.h"

#include <cmath>

#include "platform/base/NumberText.h"
#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"

namespace DronData {

using platform::Prefs;

int LoadIntInRange(const std::string& key, int fallback, int lo, int hi) {
    // The fallback skips the clamp, so keeping it in range is up to the caller.
    if (!Prefs::HasKey(key)) return fallback;
    const int stored = Prefs::GetInt(key, fallback);
    // With a range of 300 to 1110, a stored 5000 becomes 1110 and a stored -20 becomes 300.
    const int value = stored < lo ? lo : stored > hi ? hi : stored;
    if (value != stored) {
        platform::Debug::LogWarning("Stored " + key + " " + std::to_string(stored) +
                                    " is outside " + std::to_string(lo) + " to " +
                                    std::to_string(hi) + "; using " + std::to_string(value));
    }
    return value;
}

float LoadFloatInRange(const std::string& key, float fallback, float lo, float hi,
                       float notANumber) {
    if (!Prefs::HasKey(key)) return fallback;
    const float stored = Prefs::GetFloat(key, fallback);
    // NaN is tested first because its comparisons with lo and hi are both false, which would let
    // it through unchanged. An infinity does compare, and ends at the nearer bound.
    const float value = std::isnan(stored) ? notANumber
                        : stored < lo      ? lo
                        : stored > hi      ? hi
                                           : stored;
    if (std::isnan(stored) || value != stored) {
        platform::Debug::LogWarning(
            "Stored " + key + " " + platform::FloatToString(stored) + " is " +
            (std::isnan(stored) ? "not a number"
                                : "outside " + platform::FloatToString(lo) + " to " +
                                      platform::FloatToString(hi)) +
            "; using " + platform::FloatToString(value));
    }
    return value;
}

}  // namespace DronData
