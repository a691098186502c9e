// Routines: what each wait resumes on, nesting, and when a routine stops.
#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "tests/platform/core/EngineFixture.h"

namespace platform {
namespace {

using platform::PrintTo;
using ::testing::ElementsAre;

using Scheduling = EngineTest;

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGone {
    // Points into the test's own locals, which must outlive the coroutine frame because the
    // destructor writes through it.
    bool* flag;
    ~FrameGone() { *flag = true; }
};

// The tag is taken by value so that the coroutine frame holds its own copy; a reference to the
// caller's temporary would dangle after the first wait.
Routine Ticker(std::string tag, int steps) {
    for (int i = 0; i < steps; ++i) {
        Journal().push_back(tag + "." + std::to_string(i));
        co_await NextFrame{};
    }
    // Reached on the resume after the last wait, so Ticker("r", 2) writes r.0 when started, r.1 on
    // the first resume and r.done on the second.
    Journal().push_back(tag + ".done");
}

TEST_F(Scheduling, NextFrameResumesAfterUpdateAndBeforeLateUpdate) {
    Probe* p = Spawn("p");
    Frame();
    p->on["Update"] = [p] {
        p->on.erase("Update");
        p->StartCoroutine(Ticker("r", 2));
    };
    Journal().clear();
    Frames(3);
    // Each row below is one frame. r.0 is written inside StartCoroutine, while Update is still
    // running; r.1 and r.done come from later resumes, which must fall between the two callbacks.
    EXPECT_THAT(JournalOf({"Update", "LateUpdate", "0", "1", "done"}),
                ElementsAre("p.Update", "r.0", "p.LateUpdate",  // runs to its first wait at once
                            "p.Update", "r.1", "p.LateUpdate",  //
                            "p.Update", "r.done", "p.LateUpdate"));
}

enum class TimeBase { Game, Real };
// The expected count is the wait divided by the clock's step per frame. At scale 0.5 a 0.125 s
// frame adds 0.0625 s of game time, so 0.5 s takes 8 frames; the real-time wait ignores the scale
// and takes 4.
struct WaitCase {
    const char* name;
    TimeBase base;
    float scale;
    int framesToResume;  // 0: never
};

class WaitForTime : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitForTime, ResumesAfterItsClockPassedTheWait) {
    const WaitCase& c = GetParam();
    int resumedAfter = 0;
    int frames = 0;
    // The coroutine reaches its captures through this closure object, so the closure has to be a
    // named local that is still alive at each resume. A temporary lambda would be gone after the
    // first wait. The same holds for the other capturing bodies below.
    auto body = [&]() -> Routine {
        if (c.base == TimeBase::Game)
            co_await WaitForSeconds{0.5f};
        else
            co_await WaitForSecondsRealtime{0.5f};
        // The loop counter is read while Frame() runs, so this stores the number of the frame that
        // resumed the routine.
        resumedAfter = frames;
    };
    Time::timeScale(c.scale);
    Spawn("p")->StartCoroutine(body());
    // Ends at the first resume or after 20 frames, which is 2.5 s and well past the wait; a
    // routine that never resumes leaves resumedAfter at 0. The step 0.125 is exact in binary, so
    // four of them add up to exactly 0.5 with no rounding to shift the frame.
    for (frames = 1; frames <= 20 && resumedAfter == 0; ++frames) Frame(0.125);
    EXPECT_EQ(resumedAfter, c.framesToResume);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitForTime,
                         ::testing::Values(WaitCase{"GameTime", TimeBase::Game, 1, 4},
                                           WaitCase{"GameTimeSlowed", TimeBase::Game, 0.5f, 8},
                                           WaitCase{"GameTimeFast", TimeBase::Game, 2, 2},
                                           WaitCase{"GameTimePaused", TimeBase::Game, 0, 0},
                                           WaitCase{"RealTimePaused", TimeBase::Real, 0, 4},
                                           WaitCase{"RealTimeSlowed", TimeBase::Real, 0.5f, 4}),
                         RowName);

struct ConditionCase {
    const char* name;
    // The two forms get opposite predicates, so both hold the routine until ready turns true and
    // one set of expectations fits both.
    bool until;  // WaitUntil(ready) or WaitWhile(!ready)
};

class WaitForCondition : public EngineTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(WaitForCondition, ResumesInTheFrameTheConditionIsMet) {
    bool ready = false;
    int checks = 0;
    // Stays 0 until the routine gets past its wait, so 0 stands for "not resumed" in the checks
    // below.
    std::int64_t resumedAt = 0;
    Probe* p = Spawn("p");
    const bool until = GetParam().until;
    auto body = [&]() -> Routine {
        if (until) {
            co_await WaitUntil{[&] {
                ++checks;
                return ready;
            }};
        } else {
            co_await WaitWhile{[&] {
                ++checks;
                return !ready;
            }};
        }
        resumedAt = Time::frameCount();
    };
    p->StartCoroutine(body());
    EXPECT_EQ(checks, 0);  // first checked in the next frame
    Frames(3);
    EXPECT_EQ(resumedAt, 0);
    EXPECT_EQ(checks, 3);                     // once a frame
    p->on["Update"] = [&] { ready = true; };  // routines run after Update
    Frame();
    EXPECT_EQ(resumedAt, Time::frameCount());
    Frames(2);
    // Three checks found the condition unmet and the fourth let the routine go on. The two extra
    // frames add none, so a met condition is not polled again.
    EXPECT_EQ(checks, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitForCondition,
                         ::testing::Values(ConditionCase{"Until", true},
                                           ConditionCase{"While", false}),
                         RowName);

TEST_F(Scheduling, AwaitingAnOperationResumesOnceItCompletes) {
    // The test keeps its own share of the operation so that it can complete it while the routine
    // is waiting on it.
    auto op = std::make_shared<AsyncOperation>();
    bool resumed = false;
    auto body = [&]() -> Routine {
        co_await op;
        resumed = true;
    };
    Spawn("p")->StartCoroutine(body());
    Frames(3);
    EXPECT_FALSE(resumed);
    op->Complete();
    // The result is read only after a further frame, so the test does not depend on whether
    // Complete() resumes the routine itself.
    Frame();
    EXPECT_TRUE(resumed);
}

// Sets *gone when its frame is destroyed, whether it ran to the end, threw, or was stopped at its
// wait. The guard exists only once the body has begun, so a child that never ran leaves the flag
// alone.
Routine Child(bool* gone, bool fail) {
    FrameGone guard{gone};
    Journal().push_back("child.start");
    co_await NextFrame{};
    // Thrown after the wait, so the failure arises in a later resume and not while the parent is
    // still starting the child.
    if (fail) throw std::runtime_error("child failed");
    Journal().push_back("child.end");
}

TEST_F(Scheduling, ParentResumesWhenItsChildFinishes) {
    bool childGone = false;
    auto parent = [&]() -> Routine {
        Journal().push_back("parent.before");
        co_await Child(&childGone, false);
        Journal().push_back("parent.after");
        co_await NextFrame{};
        Journal().push_back("parent.end");
    };
    Spawn("p")->StartCoroutine(parent());
    // There are two waits in total, one in the child and one in the parent, and two frames to pass
    // them. This works only if the parent goes on in the same frame in which its child ends: frame
    // one gives child.end and parent.after, frame two parent.end.
    Frames(2);
    EXPECT_TRUE(childGone);
    EXPECT_THAT(
        JournalOf({"before", "start", "end", "after"}),
        ElementsAre("parent.before", "child.start", "child.end", "parent.after", "parent.end"));
}

// A condition too large for the function's own buffer (three captures), then a wait and a child:
// its captures are given up once, and the parent goes on when the child ends.
TEST_F(Scheduling, AParentWaitsOnALargeConditionThenOnAFrameAndAChild) {
    bool childGone = false;
    bool open = false;
    int polls = 0;
    // Only open decides the condition below: ++polls > 0 holds from the first poll, and childGone
    // stays false until the child has run. Those two terms count the polls and bring the captures
    // to three.
    auto parent = [&]() -> Routine {
        Journal().push_back("parent.before");
        co_await WaitUntil{
            [&open, &polls, &childGone] { return ++polls > 0 && open && !childGone; }};
        Journal().push_back("parent.opened");
        co_await NextFrame{};
        co_await Child(&childGone, false);
        Journal().push_back("parent.after");
    };
    Spawn("p")->StartCoroutine(parent());
    Frames(2);
    open = true;
    // Three frames do the work: the first finds the condition met, the second starts the child,
    // and the third ends it and resumes the parent. The fourth is spare.
    Frames(4);
    EXPECT_TRUE(childGone);
    EXPECT_GT(polls, 1);
    EXPECT_THAT(
        JournalOf({"before", "opened", "start", "end", "after"}),
        ElementsAre("parent.before", "parent.opened", "child.start", "child.end", "parent.after"));
}

TEST_F(Scheduling, ChildFailureReachesTheParent) {
    bool childGone = false;
    std::string caught;
    auto parent = [&]() -> Routine {
        try {
            co_await Child(&childGone, true);
        } catch (const std::exception& e) {
            // The exception is handled inside the parent, so the parent ends normally and the
            // routine count drops to zero.
            caught = e.what();
        }
    };
    Spawn("p")->StartCoroutine(parent());
    Frame();
    EXPECT_EQ(caught, "child failed");
    EXPECT_TRUE(childGone);
    EXPECT_EQ(Routines::Count(), 0u);
}

enum class Ending { DestroyObject, DestroyComponent, Deactivate, DeactivateParent, StopAll };
struct EndCase {
    const char* name;
    Ending ending;
};

class RoutineOwnerEnds : public EngineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineOwnerEnds, StopsTheRoutineAndFreesItsFrames) {
    Ref<GameObject> parent = GameObject::Create("parent");
    Ref<GameObject> go = GameObject::Create("go", &parent->transform());
    Probe* p = go->AddComponent<Probe>("p");
    bool parentGone = false, childGone = false;
    int ticks = 0;
    auto body = [&]() -> Routine {
        // The loop below never ends by itself, so parentGone can become true only when the routine
        // is stopped from outside.
        FrameGone guard{&parentGone};
        for (;;) {
            ++ticks;
            co_await Child(&childGone, false);
        }
    };
    RoutineHandle h = p->StartCoroutine(body());
    Frame();
    ASSERT_TRUE(h.running());
    // The frame just run ended the first child, which set this flag, and the loop has gone on to a
    // second child that is now waiting. Without the reset the check below would pass on the first
    // child's account.
    childGone = false;

    switch (GetParam().ending) {
        case Ending::DestroyObject:
            GameObject::Destroy(go.get());
            break;
        case Ending::DestroyComponent:
            GameObject::Destroy(p);
            break;
        case Ending::Deactivate:
            go->SetActive(false);
            break;
        case Ending::DeactivateParent:
            parent->SetActive(false);
            break;
        case Ending::StopAll:
            p->StopAllCoroutines();
            break;
    }
    // No frame runs between the ending and these checks, so each way of ending must free both the
    // parent's and the child's frame at once, the two Destroy cases included.
    int ticksThen = ticks;
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
    EXPECT_FALSE(h.running());
    parent->SetActive(true);  // coming back does not bring the routine back
    // In the DestroyObject case the object may no longer be there, so the Ref is tested before
    // use.
    if (go) go->SetActive(true);
    Frames(3);
    EXPECT_EQ(ticks, ticksThen);
    EXPECT_EQ(Routines::Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineOwnerEnds,
                         ::testing::Values(EndCase{"DestroyObject", Ending::DestroyObject},
                                           EndCase{"DestroyComponent", Ending::DestroyComponent},
                                           EndCase{"Deactivate", Ending::Deactivate},
                                           EndCase{"DeactivateParent", Ending::DeactivateParent},
                                           EndCase{"StopAll", Ending::StopAll}),
                         RowName);

TEST_F(Scheduling, StopCoroutineStopsOnlyThatRoutine) {
    Probe* p = Spawn("p");
    RoutineHandle a = p->StartCoroutine(Ticker("a", 5));
    RoutineHandle b = p->StartCoroutine(Ticker("b", 5));
    Frame();
    p->StopCoroutine(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    // Both tickers had reached step 1 when a was stopped. These two frames take b through steps 2
    // and 3, while a.2 must never appear.
    Frames(2);
    EXPECT_EQ(Count("a", "2"), 0);
    EXPECT_EQ(Count("b", "2"), 1);
    p->StopCoroutine(a);  // stopping twice is harmless

    // b needs two of these frames, one for b.4 and one for b.done; the others run with no routine
    // left.
    Frames(5);
    EXPECT_EQ(Count("b", "done"), 1);
    EXPECT_FALSE(b.running());
    p->StopCoroutine(b);  // so is stopping a finished one
}

TEST_F(Scheduling, RoutineStoppingItselfEndsAtItsNextWait) {
    Probe* p = Spawn("p");
    // Filled in only when StartCoroutine returns, but the body's first pass runs inside that call.
    // The handle is therefore still empty at tick 1, and the body stops itself at tick 2, on its
    // first resume.
    RoutineHandle self;
    int ticks = 0;
    auto body = [&]() -> Routine {
        for (;;) {
            if (++ticks == 2) p->StopCoroutine(self);
            // Stopping does not cut off code that is already running. The body goes on to this
            // wait and is not resumed from it, so ticks stays at 2 through the remaining frames.
            co_await NextFrame{};
        }
    };
    self = p->StartCoroutine(body());
    Frames(4);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Scheduling, RoutinesStoppedOrStartedByAnotherDuringAPassBehave) {
    Probe* p = Spawn("p");
    bool earlierGone = false, laterGone = false;
    RoutineHandle earlier, later, started;
    auto looping = [](bool* gone, std::string tag) -> Routine {
        FrameGone guard{gone};
        for (;;) {
            co_await NextFrame{};
            Journal().push_back(tag + ".tick");
        }
    };
    // The start order matters: earlier, killer, later. Routines resume in that order, so the
    // killer meets one that has already run in this pass and one that has not.
    earlier = p->StartCoroutine(looping(&earlierGone, "earlier"));
    auto killer = [&]() -> Routine {
        co_await NextFrame{};
        p->StopCoroutine(earlier);  // already resumed this frame
        p->StopCoroutine(later);    // not yet resumed this frame
        EXPECT_TRUE(earlierGone);   // frames go at once, even in the middle of a pass
        EXPECT_TRUE(laterGone);
        // Runs to its first wait inside this call, which writes started.0. It must not be resumed
        // again in the same pass, so started.1 has to wait for the next frame.
        started = p->StartCoroutine(Ticker("started", 2));
        EXPECT_EQ(Routines::Count(), 2u);  // this one and the one just started
    };
    p->StartCoroutine(killer());
    later = p->StartCoroutine(looping(&laterGone, "later"));
    Journal().clear();
    Frame();
    EXPECT_THAT(JournalOf({"tick", "0", "1", "done"}), ElementsAre("earlier.tick", "started.0"));
    EXPECT_FALSE(earlier.running());
    EXPECT_FALSE(later.running());
    EXPECT_TRUE(started.running());
    // The killer has run to its end and both loops are stopped, which leaves only the routine it
    // started.
    EXPECT_EQ(Routines::Count(), 1u);
    Frames(2);
    EXPECT_THAT(JournalOf({"tick", "0", "1", "done"}),
                ElementsAre("earlier.tick", "started.0", "started.1", "started.done"));
    EXPECT_EQ(Routines::Count(), 0u);
}

struct FailCase {
    const char* name;
    bool inCondition;
};

class FailingRoutine : public EngineTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailingRoutine, IsLoggedAndStoppedWhileTheFrameGoesOn) {
    Probe* p = Spawn("p");
    const bool inCondition = GetParam().inCondition;
    auto failing = [inCondition]() -> Routine {
        // Puts the failure in a scheduled resume instead of inside the StartCoroutine call.
        co_await NextFrame{};
        if (!inCondition) throw std::runtime_error("boom");
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("boom"); }};
    };
    RoutineHandle bad = p->StartCoroutine(failing());
    p->StartCoroutine(Ticker("good", 3));
    Journal().clear();
    // The body throws on its first resume, in frame one. The condition is only reached in that
    // frame and is first polled in the next, so that case needs two.
    Frames(inCondition ? 2 : 1);

    EXPECT_TRUE(Logged(LogType::Exception, "boom"));
    EXPECT_FALSE(bad.running());
    EXPECT_EQ(Count("p", "LateUpdate"), inCondition ? 2 : 1);
    Frames(3);
    EXPECT_EQ(Count("good", "done"), 1);
    // The frames so far, 2 + 3 or 1 + 3, must each have reached OnGUI, the failing frame included.
    EXPECT_EQ(Count("p", "OnGUI"), inCondition ? 5 : 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingRoutine,
                         ::testing::Values(FailCase{"InBody", false},
                                           FailCase{"InWaitCondition", true}),
                         RowName);

TEST_F(Scheduling, StartingOnInactiveObjectDoesNothing) {
    Probe* p = Spawn("p");
    p->gameObject().SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        // With no wait before this line, a started body would set the flag inside StartCoroutine;
        // a false flag therefore shows that nothing ran at all.
        ran = true;
        co_return;
    };
    RoutineHandle h = p->StartCoroutine(body());
    EXPECT_FALSE(h.valid());
    EXPECT_FALSE(ran);
    EXPECT_EQ(Routines::Count(), 0u);
}

}  // namespace
}  // namespace platform
