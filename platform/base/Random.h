#pragma once
// The game's shared random numbers: one process-wide generator, seeded from entropy at start,
// reproducible after InitState(seed).
#include "platform/base/RandomSource.h"

namespace platform {

class Random {
  public:
    // Restarts the shared sequence; equal seeds give equal sequences.
    static void InitState(int seed);
    // Uniform in [0, 1).
    static float value();
    // Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive]; both ends reachable.
    static float Range(float min, float maxInclusive);

    // The generator's whole state, to save and restore a sequence.
    static RandomSource state();
    static void state(const RandomSource& value);
};

}  // namespace platform
