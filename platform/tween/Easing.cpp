/*
 * Each curve is a polynomial of the clamped t, with no state kept between calls; the in-out curves
 * switch formula at the midpoint.
 */
#include "platform/tween/Easing.h"

#include <algorithm>

namespace platform {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // u falls from 1 at the midpoint to 0 at the end, mirroring the first half: t = 0.75
            // gives u = 0.5 and a result of 0.875.
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u / 2.0f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u / 2.0f;
        }
    }
    return t;
}

}  // namespace platform
