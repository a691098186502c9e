#pragma once
// Easing curves: how a tween's progress through its duration maps to progress between its ends.
namespace platform {

enum class Ease {
    Linear,
    InQuad,     // starts slow, speeds up
    OutQuad,    // starts fast, slows down
    InOutQuad,  // slow at both ends
    InCubic,
    OutCubic,
    InOutCubic,  // slow at both ends, steeper in the middle than InOutQuad
};

// Eased progress for t in [0, 1]; every curve maps 0 to 0 and 1 to 1. t is clamped first.
float Evaluate(Ease ease, float t);

}  // namespace platform
