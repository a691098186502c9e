/*
 * Checks tweens and delayed calls as frames drive them: the values delivered, loops, delays,
 * killing, time scaling and callbacks that throw or start more tweens. Tween::To and
 * Tween::DelayedCall register work and return a handle, whose chained setters take effect because
 * the first step comes on a later frame. Frame and Frames then advance the clock by the seconds
 * given. Lambdas write into locals of the test, and the fixture drops leftover tweens on teardown.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

#include "platform/core/GameObject.h"
#include "tests/platform/tween/TweenFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

TEST_F(TweenTest, NumberStepsEachFrameAndEndsExactlyOnTarget) {
    std::vector<float> seen;
    int completed = 0;
    auto h = Tween::To(0.0f, 10.0f, 1.0f, [&](float v) { seen.push_back(v); }).OnComplete([&] {
        ++completed;
    });
    EXPECT_THAT(seen, IsEmpty());  // nothing is delivered before the next frame
    // Four frames of a quarter second make up the whole duration, so the last value is the target
    // itself and completion falls in the same frame.
    Frames(4, 0.25);
    EXPECT_THAT(seen, ElementsAre(FloatEq(2.5f), FloatEq(5), FloatEq(7.5f), FloatEq(10)));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    // Frames after the end deliver nothing and do not complete the tween again.
    Frames(2, 0.25);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, VectorTweenEasesAndLandsOnTheEndValue) {
    std::vector<Vector3> seen;
    Tween::To(Vector3(0, 0, 0), Vector3(2, 4, -6), 0.5f, [&](const Vector3& v) {
        seen.push_back(v);
    }).SetEase(Ease::InOutCubic);
    Frames(2, 0.25);
    ASSERT_EQ(seen.size(), 2u);
    // 0.25 s of 0.5 s is progress 0.5, which InOutCubic leaves at 0.5, and half of 4 is 2.
    EXPECT_FLOAT_EQ(seen[0].y, 2.0f);  // the curve's middle is the halfway point
    EXPECT_EQ(seen[1], Vector3(2, 4, -6));
}

TEST_F(TweenTest, Vector2TweenAndPerStepCallback) {
    Vector2 last{};
    int steps = 0;
    Tween::To(Vector2(1, 1), Vector2(3, 5), 0.5f, [&](const Vector2& v) {
        last = v;
    }).OnUpdate([&] { ++steps; });
    // Five frames cover 0.625 s but the tween ends at 0.5 s, so the update callback runs four
    // times and the fifth frame adds nothing.
    Frames(5, 0.125);
    EXPECT_EQ(last, Vector2(3, 5));
    EXPECT_EQ(steps, 4);
}

TEST_F(TweenTest, PingPongRunsThereAndBackAndCompletesOnce) {
    std::vector<float> seen;
    int completed = 0;
    Tween::To(0.0f, 10.0f, 1.0f, [&](float v) { seen.push_back(v); })
        .SetLoops(2, LoopType::PingPong)
        .OnComplete([&] { ++completed; });
    // Two loops are one leg out and one back, 2 s or eight frames; the ninth shows that nothing
    // follows. The turning point is delivered once, as 10.
    Frames(9, 0.25);
    EXPECT_THAT(seen, ElementsAre(FloatEq(2.5f), FloatEq(5), FloatEq(7.5f), FloatEq(10),
                                  FloatEq(7.5f), FloatEq(5), FloatEq(2.5f), FloatEq(0)));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndlessPingPongKeepsBouncingAndNeverCompletes) {
    float last = -1;
    bool completed = false;
    // A loop count of -1 means no end, so the completion callback must not run.
    auto h = Tween::To(0.0f, 1.0f, 0.5f, [&](float v) { last = v; })
                 .SetLoops(-1, LoopType::PingPong)
                 .OnComplete([&] { completed = true; });
    Frames(41, 0.25);  // 10.25 s: 20 full legs, then a quarter into a forward one
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(last, 0.5f);
    // 10.375 s over legs of 0.5 s is 20.75 legs. After an even number of full legs the direction
    // is forward, so the value is 0.75.
    Frame(0.125);
    EXPECT_FLOAT_EQ(last, 0.75f);
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
    std::vector<float> seen;
    Tween::To(0.0f, 4.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetLoops(2);
    Frames(4, 0.25);
    // At 0.5 s the second loop has already begun, so that frame delivers its start, 0, and not 4.
    // Only the end of the last loop delivers the end value.
    EXPECT_THAT(seen, ElementsAre(FloatEq(2), FloatEq(0), FloatEq(2), FloatEq(4)));
}

TEST_F(TweenTest, DelayHoldsTheFirstStepBack) {
    std::vector<float> seen;
    Tween::To(0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetDelay(0.5f);
    Frame(0.25);
    EXPECT_THAT(seen, IsEmpty());
    Frame(0.3);  // the 0.05 s past the delay count towards the tween
    EXPECT_THAT(seen, ElementsAre(FloatEq(0.05f)));
}

// The targets are plain ints whose addresses serve as identity; their values play no part.
TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    int a = 0, b = 0;
    float aValue = 0, bValue = 0;
    bool aCompleted = false;
    Tween::To(0.0f, 1.0f, 1.0f, [&](float v) { aValue = v; }).SetTarget(&a).OnComplete([&] {
        aCompleted = true;
    });
    Tween::DelayedCall(0.5f, [&] { aValue = 99; }).SetTarget(&a);
    Tween::To(0.0f, 1.0f, 1.0f, [&](float v) { bValue = v; }).SetTarget(&b);
    Frame(0.25);
    EXPECT_TRUE(Tween::IsTweening(&a));
    // The count covers both kinds of work on the target, the tween and the delayed call.
    EXPECT_EQ(Tween::Kill(&a), 2);
    EXPECT_FALSE(Tween::IsTweening(&a));
    EXPECT_TRUE(Tween::IsTweening(&b));
    Frames(4, 0.25);
    // 0.25 is the value from before the kill. Neither a later step nor the 99 of the delayed call
    // has replaced it, while b has run to its end.
    EXPECT_FLOAT_EQ(aValue, 0.25f);
    EXPECT_FALSE(aCompleted);
    EXPECT_FLOAT_EQ(bValue, 1.0f);
    EXPECT_EQ(Tween::Kill(nullptr), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCompletion) {
    int target = 0;
    float value = 0;
    bool completed = false;
    Tween::To(0.0f, 8.0f, 2.0f, [&](float v) { value = v; }).SetTarget(&target).OnComplete([&] {
        completed = true;
    });
    Frame(0.25);
    // After 0.25 s of 2 s the value stood at 1. Passing true delivers the end value and the
    // completion within the call, with no further frame.
    EXPECT_EQ(Tween::Kill(&target, true), 1);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, KillAllStopsEverythingAndHandlesGoInactive) {
    bool called = false;
    // A tween may have no step callback; it still counts as active.
    auto t = Tween::To(0.0f, 1.0f, 1.0f, nullptr);
    auto d = Tween::DelayedCall(0.1f, [&] { called = true; });
    EXPECT_EQ(Tween::ActiveCount(), 2);
    EXPECT_EQ(Tween::KillAll(), 2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(d.IsActive());
    // 0.3 s is well past the call's delay of 0.1 s, so it would have fired had it survived.
    Frames(3, 0.1);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    d.Kill();  // a stale handle is harmless
    d.SetDelay(1).OnComplete([] {});
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    Frames(4, 0.1);
    EXPECT_EQ(calls, 0);
    // The fifth frame brings the total to 0.5 s; reaching the delay is enough, it need not be
    // passed.
    Frame(0.1);
    EXPECT_EQ(calls, 1);
    Frames(5, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, WhileTimeIsFrozenOnlyUnscaledTweensAdvance) {
    Time::timeScale(0);
    bool gameCall = false, realCall = false;
    float gameValue = 0, realValue = 0;
    Tween::DelayedCall(0.5f, [&] { gameCall = true; });
    // The trailing true makes the delayed call run on unscaled time; for a value tween
    // SetUpdate(true) does the same. One real second passes below, enough for both to finish.
    Tween::DelayedCall(
        0.5f, [&] { realCall = true; }, true);
    Tween::To(0.0f, 1.0f, 1.0f, [&](float v) { gameValue = v; });
    Tween::To(0.0f, 1.0f, 1.0f, [&](float v) { realValue = v; }).SetUpdate(true);
    Frames(4, 0.25);
    EXPECT_FALSE(gameCall);
    EXPECT_TRUE(realCall);
    EXPECT_FLOAT_EQ(gameValue, 0.0f);
    EXPECT_FLOAT_EQ(realValue, 1.0f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    std::vector<int> order;
    TweenHandle second;
    Tween::DelayedCall(0.1f, [&] {
        order.push_back(1);
        // Even with no delay, a call made inside a callback waits for the next frame, so a
        // callback that keeps rescheduling itself cannot trap the frame in a loop.
        second = Tween::DelayedCall(0.0f, [&] { order.push_back(2); });
    });
    // Calls due in the same frame run in the order they were made: 1, then 3, then the kill.
    auto doomed = Tween::DelayedCall(0.1f, [&] { order.push_back(3); });
    Tween::DelayedCall(0.1f, [&] { doomed.Kill(); });
    Frame(0.1);
    EXPECT_THAT(order, ElementsAre(1, 3));  // the kill came after the doomed call had run
    Frame(0.1);
    EXPECT_THAT(order, ElementsAre(1, 3, 2));
}

// Starts one tween from inside its own Update, to place the creation in the middle of a frame. The
// test must set seen before the first frame.
class Starter : public Component {
  public:
    std::vector<float>* seen = nullptr;
    void Update() override {
        // Update runs again on the second frame; without this guard it would start another tween
        // there.
        if (started) return;
        started = true;
        Tween::To(0.0f, 1.0f, 1.0f, [this](float v) { seen->push_back(v); });
    }
    bool started = false;
};

TEST_F(TweenTest, TweenMadeDuringAFrameFirstStepsOnTheNextOne) {
    std::vector<float> seen;
    GameObject::Create("starter")->AddComponent<Starter>()->seen = &seen;
    Frame(0.25);
    EXPECT_THAT(seen, IsEmpty());
    Frame(0.25);
    // The value is 0.25 and not 0.5: the frame in which the tween was made does not count towards
    // it.
    EXPECT_THAT(seen, ElementsAre(FloatEq(0.25f)));
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    float other = 0;
    auto bad = Tween::To(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("bad step"); });
    Tween::To(0.0f, 1.0f, 1.0f, [&](float v) { other = v; });
    // Both tweens step in this frame, the throwing one first. The exception must stay within its
    // tween, leaving the other at its normal 0.25.
    Frame(0.25);
    EXPECT_TRUE(Logged(LogType::Exception, "bad step"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(other, 0.25f);
}

TEST_F(TweenTest, HooksBackIntoTheFrameLoopAfterARuntimeShutdown) {
    Runtime::Shutdown();  // drops every system, the tween hook included
    float value = 0;
    // Starting a tween has to register the hook again; one remembered as still in place would
    // leave this tween without steps.
    Tween::To(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, ResetDropsTweensWithoutCallbacks) {
    bool completed = false;
    auto h = Tween::DelayedCall(0.1f, [&] { completed = true; });
    Tween::Reset();
    EXPECT_FALSE(h.IsActive());
    // The frames run past the delay, to show that the dropped call does not fire late.
    Frames(2, 0.1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationDeliversTheEndValueOnTheNextFrame) {
    float value = -1;
    bool completed = false;
    Tween::To(3.0f, 7.0f, 0.0f, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
    // The length of the frame does not matter here: with no duration, any step is at the end. The
    // start value 3 is skipped, and the completion runs in the same frame.
    Frame(0.01);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace platform
