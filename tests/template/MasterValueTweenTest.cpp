/*
 * Feeds a list from the tween's callback while each test moves game time with Frame and then calls
 * Update by hand, because the tween advances only through Update. The zero-length case skips
 * Frame, and the interpolation cases call Next directly with a fraction.
 */
#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "template/utils/MasterValueTween.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using ::testing::ElementsAre;

using MasterValueTweenTest = TemplateTest;

TEST_F(MasterValueTweenTest, DeliversTheValueForTheElapsedGameTimeAndStopsAtTheEnd) {
    std::vector<std::int64_t> got;
    MasterValueTween tween([&](std::int64_t v) { got.push_back(v); }, 0, 100, 1.0f);
    for (int i = 0; i < 4; ++i) {
        Frame(0.25);
        tween.Update();
    }
    EXPECT_THAT(got, ElementsAre(25, 50, 75, 100));
    EXPECT_TRUE(tween.IsStop);
    Frame(0.25);
    tween.Update();
    EXPECT_EQ(got.size(), 4u);
}

// The end value is not clamped: 0.6 s of a 0.5 s tween is a fraction of 1.2, so 120 arrives. The
// tolerance absorbs truncation of a float just below it.
TEST_F(MasterValueTweenTest, TheFinalCallOvershootsInProportion) {
    std::vector<std::int64_t> got;
    MasterValueTween tween([&](std::int64_t v) { got.push_back(v); }, 0, 100, 0.5f);
    Frame(0.3);
    tween.Update();
    Frame(0.3);
    tween.Update();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(static_cast<double>(got[1]), 120.0, 1.0);
    EXPECT_TRUE(tween.IsStop);
}

TEST_F(MasterValueTweenTest, ZeroLengthEndsOnItsFirstUpdate) {
    std::vector<std::int64_t> got;
    MasterValueTween tween([&](std::int64_t v) { got.push_back(v); }, 5, 9, 0.0f);
    tween.Update();
    EXPECT_THAT(got, ElementsAre(9));
    EXPECT_TRUE(tween.IsStop);
}

TEST(MasterValueTweenNext, InterpolatesInSinglePrecisionAndTruncates) {
    MasterValueTween up(nullptr, 10, 20, 1.0f);
    EXPECT_EQ(up.Next(0.5f), 15);
    EXPECT_EQ(up.Next(0.99f), 19);
    MasterValueTween down(nullptr, 0, -10, 1.0f);
    // The sum is -5.5; rounding down would give -6.
    EXPECT_EQ(down.Next(0.55f), -5);  // toward zero
    // 2^24 + 1 is not a float: the sum is formed in single precision.
    MasterValueTween big(nullptr, 16777217, 16777217, 1.0f);
    EXPECT_EQ(big.Next(0.0f), 16777216);
}

}  // namespace
}  // namespace Template
