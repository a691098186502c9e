#pragma once
// A small seeded pseudo-random generator (xorshift128+ seeded through splitmix64). The same seed
// gives the same sequence on every platform and compiler: only integer arithmetic decides it.
#include <cstdint>

namespace platform {

class RandomSource {
  public:
    // Seeded from the operating system's entropy source.
    RandomSource();
    explicit RandomSource(std::uint64_t seed);

    // Restarts the sequence for this seed.
    void Seed(std::uint64_t seed);

    // 64 uniformly distributed bits.
    std::uint64_t NextUInt64();
    // Uniform in [0, 1), 53 bits.
    double NextDouble();
    // Uniform in [0, 1), 24 bits.
    float NextFloat();
    // Uniform in [0, 1], both ends reachable, 24 bits.
    float NextFloatInclusive();
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Next(int min, int maxExclusive);

    bool operator==(const RandomSource& other) const = default;

  private:
    std::uint64_t s0_ = 0;
    std::uint64_t s1_ = 0;
};

// A seed from the operating system's entropy source (the clock when there is none).
std::uint64_t EntropySeed();

}  // namespace platform
