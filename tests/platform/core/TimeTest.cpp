// Frame time: scaled and unscaled steps, the fixed step, the cap on long frames, time scale 0.
#include <gmock/gmock.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "tests/platform/core/EngineFixture.h"

namespace platform {
namespace {

using platform::PrintTo;

using FrameTime = EngineTest;

struct StepCase {
    const char* name;
    double frameSeconds;
    int frames;
    float scale;
    int fixedSteps;
};

class FixedSteps : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, FollowGameTimeInWholeSteps) {
    const StepCase& c = GetParam();
    Probe* p = Spawn("p");
    Time::timeScale(c.scale);
    Frames(c.frames, c.frameSeconds);
    EXPECT_EQ(Count("p", "FixedUpdate"), c.fixedSteps);
    EXPECT_EQ(Count("p", "Update"), c.frames);  // frames go on whatever the scale
    // Fixed time trails game time by less than one step: fixedTime <= time < fixedTime + step. The
    // small tolerance absorbs float rounding when both land on the same value.
    EXPECT_LE(Time::fixedTime(), Time::time() + 1e-5f);
    EXPECT_GT(Time::fixedTime() + Time::fixedDeltaTime(), Time::time());
    (void)p;
}

// The expected count is the game time divided by the 0.02 s step. Sixty frames of 1/60 s make 1 s,
// so 50 steps; two frames of 0.05 s make 0.1 s, so 5. Ten frames at half speed also make 0.1 s.
// The one-second frame would give 50 steps, but the cap on long frames cuts it to 16.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(StepCase{"OnePerStep", 0.02, 5, 1, 5},
                                           StepCase{"SixtyFramesASecond", 1.0 / 60, 60, 1, 50},
                                           StepCase{"SeveralInOneSlowFrame", 0.05, 2, 1, 5},
                                           StepCase{"LongFrameCappedAtMaximumDelta", 1.0, 1, 1, 16},
                                           StepCase{"HalfSpeed", 0.02, 10, 0.5f, 5},
                                           StepCase{"Paused", 0.02, 10, 0, 0}),
                         RowName);

// Four frames of 0.25 s bring both clocks to 1.0. Two paused frames move only the unscaled ones,
// to 1.5. At scale 2 a frame of 0.1 s then adds 0.2 s of game time, giving 1.2.
TEST_F(FrameTime, ScaledAndUnscaledTimeSplitWhenPaused) {
    Frames(4, 0.25);
    Time::timeScale(0);
    Frames(2, 0.25);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.5f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.5f);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 1.0f);

    Time::timeScale(2);
    Frame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::time(), 1.2f);
}

// Only the scaled delta is limited, so game time falls behind the unscaled clocks after a long
// frame.
TEST_F(FrameTime, LongFrameIsCappedForGameTimeOnly) {
    Frame(2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::time(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

TEST_F(FrameTime, FrameCountGrowsOncePerFrame) {
    auto before = Time::frameCount();
    Frames(7);
    EXPECT_EQ(Time::frameCount(), before + 7);
}

TEST_F(FrameTime, ScaleAndStepRejectNonsense) {
    Time::timeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The negative scale was clamped to 0, which would leave the count of fixed steps below at
    // zero.
    Time::timeScale(1);
    Time::fixedDeltaTime(0);
    Time::fixedDeltaTime(-1);
    // Steps of zero or less are ignored and the previous value of 0.02 stays.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::fixedDeltaTime(0.05f);
    Probe* p = Spawn("p");
    Frames(4, 0.1);
    // Four frames of 0.1 s make 0.4 s, which is 8 steps of 0.05 s.
    EXPECT_EQ(Count("p", "FixedUpdate"), 8);
    (void)p;
}

TEST_F(FrameTime, SwitchingClocksRestartsTheFrameMeasure) {
    Frames(2, 0.25);
    ManualClock other;
    // Starts far from the old clock's reading, so a delta taken across the switch would show up as
    // a huge jump.
    other.Set(1000);
    Time::SetClock(&other);
    other.Advance(0.1);
    Runtime::Step();  // first frame on the new clock: no jump from the old clock's reading
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
    other.Advance(0.1);
    Runtime::Step();
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-5f);
    // 0.5 s from the old clock, nothing for the first frame on the new one, then 0.1 s.
    EXPECT_NEAR(Time::time(), 0.6f, 1e-5f);
    // The engine was given the address of a local clock, so the fixture's own clock is put back
    // before that one goes out of scope.
    Time::SetClock(&clock);
}

}  // namespace
}  // namespace platform
