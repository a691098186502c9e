/*
 * Checks one-shot and repeating calls that run for a behaviour after a delay, in game time or
 * unscaled time. Frames of 0.1 s move the clock, and counters or flags captured by reference show
 * what ran. A behaviour holds one repeating call at a time, which ends when it is cancelled or
 * when the behaviour is destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "template/utils/DelayedCallUtils.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using platform::LogType;

// Adds nothing of its own: the calls need a behaviour to belong to, and a bare one will do.
class Host : public platform::Behaviour {};

class DelayedCallUtilsTest : public TemplateTest {
  protected:
    void SetUp() override {
        TemplateTest::SetUp();
        host = platform::GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

TEST_F(DelayedCallUtilsTest, InvokeActionRunsOnceAfterTheDelay) {
    int calls = 0;
    DelayedCallUtils::InvokeAction(
        host, 0.5f, [&] { ++calls; }, false);
    // Four frames make 0.4 s, short of the delay; two more make 0.6 s, past it, so the test does
    // not depend on rounding at exactly 0.5 s.
    Frames(4);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallUtilsTest, WithTimeFrozenOnlyTheUnscaledCallRuns) {
    // Game time stands still from here, while unscaled time still gains 0.1 s a frame.
    platform::Time::timeScale(0);
    bool game = false, real = false;
    DelayedCallUtils::InvokeAction(
        host, 0.5f, [&] { game = true; }, false);
    DelayedCallUtils::InvokeAction(
        host, 0.5f, [&] { real = true; }, true);
    Frames(4);
    EXPECT_FALSE(real);
    Frames(3);
    EXPECT_TRUE(real);
    Frames(20);
    EXPECT_FALSE(game);
}

TEST_F(DelayedCallUtilsTest, RepeatingCallFirstRunsAfterDelayPlusInterval) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "game time");
        // A new object for each mode, so neither finds a repeating call left by the other.
        auto* h = platform::GameObject::Create("repeater")->AddComponent<Host>();
        int calls = 0;
        // With delay 0 and interval 1 the calls are due at 1 s and 2 s; the counts are read
        // between those moments.
        DelayedCallUtils::IvokeActionRepeating(
            h, 0, 1, [&] { ++calls; }, unscaled);
        Frames(9);  // 0.9 s
        EXPECT_EQ(calls, 0);
        Frames(6);  // 1.5 s
        EXPECT_EQ(calls, 1);
        Frames(10);  // 2.5 s
        EXPECT_EQ(calls, 2);
        DelayedCallUtils::CancelInvokeActionRepeating(h);
        Frames(20);
        EXPECT_EQ(calls, 2);
    }
}

TEST_F(DelayedCallUtilsTest, SecondRepeatingCallIsRefusedAndDoesNotRun) {
    int first = 0, second = 0;
    DelayedCallUtils::IvokeActionRepeating(
        host, 0, 0.2f, [&] { ++first; }, false);
    EXPECT_THROW(DelayedCallUtils::IvokeActionRepeating(
                     host, 0, 0.2f, [&] { ++second; }, false),
                 std::invalid_argument);
    // One second at an interval of 0.2 s: the refusal leaves the first call running.
    Frames(10);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, 0);
}

TEST_F(DelayedCallUtilsTest, CancelWithoutARepeatingCallLogsAnError) {
    DelayedCallUtils::CancelInvokeActionRepeating(host);
    EXPECT_TRUE(Logged(LogType::Error, "No repeating invokes found in this behaviour"));
}

TEST_F(DelayedCallUtilsTest, CancelledBehaviourMayStartAgain) {
    int calls = 0;
    DelayedCallUtils::IvokeActionRepeating(
        host, 0, 0.2f, [&] { ++calls; }, false);
    // No frame runs between cancelling and starting again, so the record has to go at once, or the
    // second start would be refused.
    DelayedCallUtils::CancelInvokeActionRepeating(host);
    EXPECT_FALSE(DelayedCallUtils::HasRepeating(host));
    DelayedCallUtils::IvokeActionRepeating(
        host, 0, 0.2f, [&] { ++calls; }, false);
    EXPECT_TRUE(DelayedCallUtils::HasRepeating(host));
    Frames(5);
    EXPECT_GT(calls, 0);
}

TEST_F(DelayedCallUtilsTest, CallsStopWithTheirBehaviourAndItsRecordGoes) {
    int calls = 0;
    DelayedCallUtils::IvokeActionRepeating(
        host, 0, 0.1f, [&] { ++calls; }, false);
    // Adds 100, so a wrong total tells which of the two calls ran.
    DelayedCallUtils::InvokeAction(
        host, 0.5f, [&] { calls += 100; }, false);
    platform::GameObject::Destroy(host);
    // One second is longer than both delays, so a call that outlived the host would show.
    Frames(10);
    EXPECT_EQ(calls, 0);
    // A new behaviour (possibly at the same address) starts clean.
    auto* next = platform::GameObject::Create("next")->AddComponent<Host>();
    EXPECT_NO_THROW(DelayedCallUtils::IvokeActionRepeating(
        next, 0, 0.1f, [] {}, false));
}

TEST_F(DelayedCallUtilsTest, NegativeUnscaledIntervalRunsOncePerFrameInsteadOfSpinning) {
    int calls = 0;
    // A negative interval is due at once every time; the limit of one run per frame turns three
    // frames into three calls.
    DelayedCallUtils::IvokeActionRepeating(
        host, -1, -1, [&] { ++calls; }, true);
    EXPECT_EQ(calls, 0);
    Frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(DelayedCallUtilsTest, NoBehaviourOrAnInactiveOneIsLoggedAndStartsNothing) {
    bool ran = false;
    EXPECT_FALSE(DelayedCallUtils::InvokeAction(
                     nullptr, 0, [&] { ran = true; }, false)
                     .valid());
    // An inactive object is refused like a null one: the handle is invalid and no record is left
    // behind.
    host->gameObject().SetActive(false);
    EXPECT_FALSE(DelayedCallUtils::IvokeActionRepeating(
                     host, 0, 0, [&] { ran = true; }, false)
                     .valid());
    EXPECT_FALSE(DelayedCallUtils::HasRepeating(host));
    Frames(3);
    EXPECT_FALSE(ran);
    // One error for each of the two refused calls.
    EXPECT_EQ(Lines(LogType::Error).size(), 2u);
}

}  // namespace
}  // namespace Template
