/*
 * Forwards static calls to one process-wide generator, so every caller draws from, and advances,
 * the same sequence.
 */
#include "platform/base/Random.h"

#include <cstdint>

namespace platform {

namespace {
RandomSource& Shared() {
    static RandomSource source;
    return source;
}
}  // namespace

void Random::InitState(int seed) {
    // Going through uint32 avoids sign extension: -1 seeds with 0xFFFFFFFF.
    Shared().Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}
float Random::value() {
    return Shared().NextFloat();
}
int Random::Range(int min, int maxExclusive) {
    return Shared().Next(min, maxExclusive);
}
float Random::Range(float min, float maxInclusive) {
    float u = Shared().NextFloatInclusive();
    // Returns the upper end itself, since min + (max - min) may round to another value.
    return u >= 1.0f ? maxInclusive : min + (maxInclusive - min) * u;
}
RandomSource Random::state() {
    return Shared();
}
void Random::state(const RandomSource& value) {
    Shared() = value;
}

}  // namespace platform
