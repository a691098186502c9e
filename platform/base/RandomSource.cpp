/*
 * Expands a 64-bit seed into two state words and steps them with shifts and XORs; the float,
 * double and integer draws each reshape the output of NextUInt64.
 */
#include "platform/base/RandomSource.h"

#include <chrono>
#include <random>

namespace platform {

namespace {

// Advances x through the reference, so successive calls give different words.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t EntropySeed() {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        return static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
}

RandomSource::RandomSource() {
    Seed(EntropySeed());
}
RandomSource::RandomSource(std::uint64_t seed) {
    Seed(seed);
}

void RandomSource::Seed(std::uint64_t seed) {
    s0_ = SplitMix64(seed);
    s1_ = SplitMix64(seed);
    if (s0_ == 0 && s1_ == 0) s1_ = 1;  // the all-zero state would stay zero forever
}

std::uint64_t RandomSource::NextUInt64() {
    std::uint64_t x = s0_;
    const std::uint64_t y = s1_;
    s0_ = y;
    // Both old words were saved above, as s0_ has already been overwritten here.
    x ^= x << 23;
    s1_ = x ^ y ^ (x >> 17) ^ (y >> 26);
    return s1_ + y;
}

double RandomSource::NextDouble() {
    // The top 53 bits times 2^-53 fit a double exactly, so the largest result stays below 1.
    return static_cast<double>(NextUInt64() >> 11) * (1.0 / 9007199254740992.0);
}

float RandomSource::NextFloat() {
    return static_cast<float>(NextUInt64() >> 40) * (1.0f / 16777216.0f);
}

float RandomSource::NextFloatInclusive() {
    // Dividing by 2^24 - 1, the largest 24-bit value, makes exactly 1 reachable.
    return static_cast<float>(NextUInt64() >> 40) / 16777215.0f;
}

int RandomSource::Next(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widening first keeps the full int span, up to 2^32 - 1, from overflowing.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                           static_cast<std::int64_t>(min));
    // Rejecting the uneven tail keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t r;
    do {
        r = NextUInt64();
    } while (r >= limit);
    // Fewer than one draw in 2^31 is rejected, so the loop rarely repeats.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % range));
}

}  // namespace platform
