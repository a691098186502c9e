/*
 * Checks the easing curves that turn a tween's progress from 0 to 1 into an eased share. The
 * parameterised tests run over one table, which gives each curve its expected values at a quarter
 * and at half; a separate test covers the symmetry of the in-out cubic.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Easing.h"

namespace platform {
namespace {

struct EaseCase {
    Ease ease;
    float quarter;  // value at t = 0.25
    float half;     // value at t = 0.5
};

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, StartAtZeroEndAtOneAndClampOutside) {
    const Ease e = GetParam().ease;
    EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f);
    // Progress outside 0 to 1 is held at the nearer end, so an overlong step cannot overshoot.
    EXPECT_FLOAT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(e, 1.5f), 1.0f);
}

TEST_P(EaseCurves, FollowTheirShape) {
    EXPECT_NEAR(Evaluate(GetParam().ease, 0.25f), GetParam().quarter, 1e-6f);
    EXPECT_NEAR(Evaluate(GetParam().ease, 0.5f), GetParam().half, 1e-6f);
}

const char* Name(Ease e) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new curve.
    switch (e) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
    }
    return "Unknown";
}

// The values follow from the formulas: OutCubic at a quarter is 1 - 0.75^3 = 0.578125, and
// InOutCubic is 4 * 0.25^3 = 0.0625. The last argument turns the curve into the test's name, which
// GoogleTest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(All, EaseCurves,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f},
                                           EaseCase{Ease::InQuad, 0.0625f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.4375f, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.125f, 0.5f},
                                           EaseCase{Ease::InCubic, 0.015625f, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.578125f, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.0625f, 0.5f}),
                         [](const auto& info) { return std::string(Name(info.param.ease)); });

TEST(EaseInOutCubic, IsSymmetricAboutTheMiddle) {
    // Each t is paired with its mirror in the upper half: 0.1 gives 0.004 and 0.9 gives 0.996.
    for (float t : {0.1f, 0.2f, 0.3f, 0.4f})
        EXPECT_NEAR(Evaluate(Ease::InOutCubic, t) + Evaluate(Ease::InOutCubic, 1 - t), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace platform
