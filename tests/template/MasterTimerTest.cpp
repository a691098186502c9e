/*
 * These tests check MasterTimer as a conversion helper and as a timer driven by frames. The
 * conversions turn spans and dates into seconds. The timer keeps one current value, which the Tick
 * variants lower by different amounts and Tack raises towards a maximum. Each answers true once
 * its end is reached, so a test steps a frame first and then ticks.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "template/utils/MasterTimer.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using MasterTimerTest = TemplateTest;

TEST(MasterTimerSpans, TimeSpanToFloatCountsWholeSecondsOnly) {
    TimeSpan span(1, 2, 3, 4, 900);
    // 1 day, 2 hours, 3 minutes and 4 seconds are 86400 + 7200 + 180 + 4 = 93784, and the 900
    // milliseconds are dropped.
    EXPECT_FLOAT_EQ(MasterTimer::TimeSpanToFloat(span), 93784.0f);
    EXPECT_FLOAT_EQ(MasterTimer::TimeSpanToHours(TimeSpan(0, 3, 30, 0)), 3.5f);
    // The fraction is cut towards zero, so -90.5 gives -90 and not -91.
    EXPECT_FLOAT_EQ(MasterTimer::TimeSpanToFloat(TimeSpan::FromSeconds(-90.5)), -90.0f);
}

TEST(MasterTimerSpans, DateTimeToFloatUsesThirtyDayMonthsAndLongYearsDoNotOverflow) {
    // Only a rough key: with 30-day months the 31st of January meets the 1st of February.
    EXPECT_EQ(MasterTimer::DateTimeToFloat(DateTime{2024, 1, 31}),
              MasterTimer::DateTimeToFloat(DateTime{2024, 2, 1}));
    DateTime t{1, 2, 3, 4, 5, 6};
    EXPECT_FLOAT_EQ(MasterTimer::DateTimeToFloat(t),
                    6 + 5 * 60 + 4 * 3600 + 3 * 86400 + 2 * 2592000 + 31104000.0f);
    // The totals are near 6.3e10 seconds, far beyond a 32-bit integer. The two keys are one day
    // apart, 391 against 390 days counted from the same year.
    EXPECT_GT(MasterTimer::DateTimeToFloat(DateTime{2030, 1, 1}),
              MasterTimer::DateTimeToFloat(DateTime{2029, 12, 30}));
}

TEST_F(MasterTimerTest, TickCountsDownByScaledFrameTimesSpeed) {
    // The arguments are the starting value, the maximum and the speed. A frame of 0.1 takes off
    // 0.1 * 2, leaving 0.3, and the next takes 0.4 and passes zero.
    MasterTimer timer(0.5f, 1.0f, 2);
    Frame(0.1);
    EXPECT_FALSE(timer.Tick());
    EXPECT_NEAR(timer.Timer(), 0.3f, 1e-5f);
    Frame(0.2);
    EXPECT_TRUE(timer.Tick());
    EXPECT_LT(timer.Timer(), 0.0f);
}

TEST_F(MasterTimerTest, StoppedTicksDoNothingAndAnswerFalse) {
    MasterTimer timer(0.05f, 1.0f, 1);
    timer.Stop();
    Frame(0.2);
    EXPECT_TRUE(timer.IsStopped());
    EXPECT_FALSE(timer.Tick());
    EXPECT_FALSE(timer.FixedTick());
    EXPECT_FALSE(timer.TickTimeScale());
    EXPECT_FALSE(timer.Tack());
    EXPECT_FALSE(timer.TimeTick(TimeSpan(0, 0, 1, 0)));
    // None of the five calls moved the value while the timer was stopped.
    EXPECT_FLOAT_EQ(timer.Timer(), 0.05f);
    timer.Start();
    // No new frame is needed: the last one still counts as 0.2 seconds, more than the 0.05 left.
    EXPECT_TRUE(timer.Tick());
}

TEST_F(MasterTimerTest, UnscaledFixedAndSpanTicks) {
    platform::Time::timeScale(0);
    MasterTimer timer(1.0f, 1.0f, 1);
    Frame(0.25);
    EXPECT_FALSE(timer.Tick());  // game time stands still
    EXPECT_FLOAT_EQ(timer.Timer(), 1.0f);
    EXPECT_FALSE(timer.TickTimeScale());
    EXPECT_FLOAT_EQ(timer.Timer(), 0.75f);
    EXPECT_FALSE(timer.FixedTick());
    EXPECT_FLOAT_EQ(timer.Timer(), 0.75f - platform::Time::fixedDeltaTime());
    timer.SetTimer(60.5f);
    EXPECT_FALSE(timer.TimeTick(TimeSpan(0, 0, 1, 0, 999)));
    // The span counts as 60 whole seconds without its 999 milliseconds, so 60.5 - 60 leaves 0.5.
    // One more second then takes it below zero.
    EXPECT_FLOAT_EQ(timer.Timer(), 0.5f);
    EXPECT_TRUE(timer.TimeTick(TimeSpan(0, 0, 0, 1)));
}

TEST_F(MasterTimerTest, TackCountsUpToTheMaximum) {
    MasterTimer timer(0.0f, 0.3f, 1);
    Frame(0.2);
    EXPECT_FALSE(timer.Tack());
    // The slider value is the current value divided by the maximum, 0.2 / 0.3. The next frame
    // brings it to 0.4, past the maximum.
    EXPECT_NEAR(timer.GetValueForSlider(), 2.0f / 3.0f, 1e-5f);
    Frame(0.2);
    EXPECT_TRUE(timer.Tack());
    timer.SetTimerToMax();
    EXPECT_FLOAT_EQ(timer.GetValueForSlider(), 1.0f);
}

}  // namespace
}  // namespace Template
