// Lifecycle hooks: when Awake, OnEnable, Start and the frame calls run, and for whom.
#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "tests/platform/core/EngineFixture.h"

namespace platform {
namespace {

using platform::PrintTo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lifecycle = EngineTest;

TEST_F(Lifecycle, ObjectLivesThroughTheHooksInOrder) {
    Probe* a = Spawn("a");
    EXPECT_THAT(Journal(), ElementsAre("a.Awake", "a.OnEnable"));  // at once, outside a frame
    // A 0.02 s frame gives exactly one FixedUpdate here. Start runs ahead of it, and only in the
    // first frame.
    Frame(0.02);
    EXPECT_THAT(Journal(), ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                       "a.Update", "a.LateUpdate", "a.OnGUI"));
    Journal().clear();
    Frame(0.02);
    // Outside a frame, Destroy takes effect at once, so both closing hooks are in the journal
    // without another frame.
    GameObject::Destroy(&a->gameObject());
    EXPECT_THAT(Journal(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI",
                                       "a.OnDisable", "a.OnDestroy"));
}

// Registers one system per phase and checks the full order of a frame: within a phase the
// components' hooks come first and the systems after them.
TEST_F(Lifecycle, SystemsRunBetweenTheHooksOfTheirPhase) {
    Probe* p = Spawn("p");
    Probe* victim = Spawn("victim");
    // The lambda captures nothing on purpose: the closure is a temporary that is gone by the time
    // the routine resumes, so a capture would dangle.
    p->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        Journal().push_back("routine.resumed");
    }());
    // Destroy inside a frame is deferred. The victim still gets its own OnGUI after p's, and its
    // OnDestroy comes after the Gui systems but before EndOfFrame.
    p->on["OnGUI"] = [victim] { GameObject::Destroy(&victim->gameObject()); };
    for (auto [phase, name] : {std::pair{SystemPhase::Input, "Input"},
                               {SystemPhase::FixedStep, "FixedStep"},
                               {SystemPhase::FixedSteps, "FixedSteps"},
                               {SystemPhase::Update, "Update"},
                               {SystemPhase::LateUpdate, "LateUpdate"},
                               {SystemPhase::Render, "Render"},
                               {SystemPhase::Gui, "Gui"},
                               {SystemPhase::EndOfFrame, "EndOfFrame"}}) {
        // Shaped like a probe's "tag.hook" line, so that JournalOf can pick it by the part after
        // the dot. The system copies the string because it outlives this loop pass.
        std::string line = std::string("sys.") + name;
        Runtime::AddSystem(phase, [line] { Journal().push_back(line); });
    }
    Journal().clear();
    Frame(0.02);
    EXPECT_THAT(
        JournalOf({"Input", "Start", "FixedUpdate", "FixedStep", "FixedSteps", "Update", "resumed",
                   "LateUpdate", "Render", "OnGUI", "Gui", "OnDestroy", "EndOfFrame"}),
        ElementsAre("sys.Input", "p.Start", "victim.Start", "p.FixedUpdate", "victim.FixedUpdate",
                    "sys.FixedStep", "sys.FixedSteps", "p.Update", "victim.Update", "sys.Update",
                    "routine.resumed", "p.LateUpdate", "victim.LateUpdate", "sys.LateUpdate",
                    "sys.Render", "p.OnGUI", "victim.OnGUI", "sys.Gui", "victim.OnDestroy",
                    "sys.EndOfFrame"));
}

TEST_F(Lifecycle, SystemRemovingItselfLeavesTheOthersOfItsPhaseRunning) {
    int first = 0, second = 0;
    int id = 0;
    // The system captures id by reference, since its value is known only once AddSystem has
    // returned; the system first runs in a later frame.
    id = Runtime::AddSystem(SystemPhase::Update, [&] {
        ++first;
        Runtime::RemoveSystem(id);
    });
    Runtime::AddSystem(SystemPhase::Update, [&] { ++second; });
    Frames(3);
    EXPECT_EQ(first, 1);
    // Three runs in three frames show that the removal, made while the phase was running, did not
    // skip the next system.
    EXPECT_EQ(second, 3);
}

// Where in a frame an object gets created, and how many Updates it gets in that frame.
struct CreatedCase {
    // Becomes part of the generated test name through RowName, so only letters, digits and
    // underscores fit.
    const char* name;
    // Key into Probe::on, so it must spell the hook exactly as Probe notes it.
    const char* hook;
    int updatesThatFrame;
};

class CreatedDuringFrame : public EngineTest, public ::testing::WithParamInterface<CreatedCase> {};

// The host creates a second probe from inside the given hook. That probe must wake on the spot,
// but gets its Start and first Update only when the frame has not yet passed its update step.
TEST_P(CreatedDuringFrame, WakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Probe* host = Spawn("host");
    Frame(0.02);
    const std::string hook = GetParam().hook;
    host->on[hook] = [host, hook] {
        // Makes the hook fire once; otherwise each later frame would add another "new" object and
        // spoil the counts.
        host->on.erase(hook);
        Journal().push_back("created");
        GameObject::Create("new")->AddComponent<Probe>("new");
    };
    Journal().clear();
    Frame(0.02);
    auto first = JournalFor("new");
    // Guards the two-element range below against running past the end.
    ASSERT_GE(first.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(first.begin(), first.begin() + 2),
                ElementsAre("new.Awake", "new.OnEnable"));
    EXPECT_EQ(Count("new", "Update"), GetParam().updatesThatFrame);

    Frames(2, 0.02);
    auto all = JournalFor("new");
    EXPECT_EQ(Count("new", "Start"), 1);
    auto start = std::find(all.begin(), all.end(), "new.Start");
    auto update = std::find(all.begin(), all.end(), "new.Update");
    // Were either entry absent, find would return the end; the counts around this line prove that
    // both are there.
    EXPECT_LT(start, update);
    // Two more frames add two Updates: created in FixedUpdate gives 1 + 2 = 3, created in Update
    // gives 0 + 2 = 2.
    EXPECT_EQ(Count("new", "Update"), GetParam().updatesThatFrame + 2);
}

// FixedUpdate is the only one of these hooks that runs before the frame's Update, hence the single
// 1.
INSTANTIATE_TEST_SUITE_P(Cases, CreatedDuringFrame,
                         ::testing::Values(CreatedCase{"InFixedUpdate", "FixedUpdate", 1},
                                           CreatedCase{"InUpdate", "Update", 0},
                                           CreatedCase{"InLateUpdate", "LateUpdate", 0},
                                           CreatedCase{"InOnGUI", "OnGUI", 0}),
                         RowName);

TEST_F(Lifecycle, ObjectCreatedInactiveWakesWhenActivated) {
    GameObject* go = GameObject::Create("a");
    // Switched off before the probe is added; on an active object AddComponent would run Awake
    // immediately.
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    Frames(3);
    EXPECT_THAT(Journal(), IsEmpty());

    go->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("a.Awake", "a.OnEnable"));
    Frame();
    // Switching off and on again repeats OnDisable and OnEnable at once, but neither Awake nor
    // Start.
    go->SetActive(false);
    go->SetActive(true);
    Frame();
    EXPECT_THAT(JournalOf({"Awake", "OnEnable", "Start", "Update", "OnDisable"}),
                ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                            "a.OnEnable", "a.Update"));
}

TEST_F(Lifecycle, StartWaitsWhileDisabledAndRunsOnce) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>("a");
    // The probe was enabled when it was added, so OnEnable has already run and this adds
    // OnDisable. That pair opens the expected list below.
    p->enabled(false);
    Frames(2);
    EXPECT_EQ(Count("a", "Start"), 0);
    EXPECT_EQ(Count("a", "Update"), 0);
    EXPECT_FALSE(p->isActiveAndEnabled());

    // The first enabled frame brings the delayed Start; the later off and on must not bring a
    // second one.
    p->enabled(true);
    Frame();
    p->enabled(false);
    Frame();
    p->enabled(true);
    Frame();
    EXPECT_THAT(JournalOf({"OnEnable", "Start", "Update", "OnDisable"}),
                ElementsAre("a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                            "a.OnDisable", "a.OnEnable", "a.Update"));
}

TEST_F(Lifecycle, DeactivatingParentReachesActiveDescendantsOnly) {
    Probe* parent = Spawn("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>("child");
    GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
    grandchild->AddComponent<Probe>("grandchild");
    GameObject* off = GameObject::Create("off", &parent->transform());
    // Switched off before it gets its probe, so that probe never wakes, and its parent coming back
    // does not change that.
    off->SetActive(false);
    off->AddComponent<Probe>("off");
    Frame();
    Journal().clear();

    parent->gameObject().SetActive(false);
    EXPECT_THAT(Journal(),
                ElementsAre("parent.OnDisable", "child.OnDisable", "grandchild.OnDisable"));
    // A child keeps its own flag when a parent goes off; only the state derived from the hierarchy
    // changes, and Find skips such objects.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    Frame();
    EXPECT_THAT(JournalOf({"Update"}), IsEmpty());

    Journal().clear();
    parent->gameObject().SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("parent.OnEnable", "child.OnEnable", "grandchild.OnEnable"));
    EXPECT_EQ(Count("off", "Awake"), 0);
}

TEST_F(Lifecycle, HookThatSwitchesItsObjectBackOffKeepsTheSubtreeOff) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Probe* p = parent->AddComponent<Probe>("parent");
    // The child's own flag is on, so it is only the parent that keeps it inactive.
    GameObject::Create("child", &parent->transform())->AddComponent<Probe>("child");
    // Runs while the activation is still spreading down the tree. The parent is off again before
    // the child's turn, so the child must not be enabled on the strength of the earlier state.
    p->on["OnEnable"] = [p] {
        p->on.erase("OnEnable");
        p->gameObject().SetActive(false);
    };
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(Count("child", "OnEnable"), 0);
    EXPECT_EQ(Count("child", "Update"), 0);
    EXPECT_EQ(Runtime::LiveComponentCount(), 0u);
}

TEST_F(Lifecycle, ReparentingFollowsTheNewParentsActivity) {
    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    Probe* p = Spawn("a");
    Frame();
    Journal().clear();

    // Moving under an inactive parent disables the probe immediately, without waiting for a frame;
    // moving back to the root enables it just as directly.
    p->transform().SetParent(&inactive->transform());
    EXPECT_THAT(Journal(), ElementsAre("a.OnDisable"));
    Frame();
    p->transform().SetParent(nullptr);
    EXPECT_THAT(JournalOf({"OnEnable", "OnDisable", "Update"}),
                ElementsAre("a.OnDisable", "a.OnEnable"));
}

TEST_F(Lifecycle, LiveComponentCountFollowsEnabledAndActive) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    EXPECT_EQ(Runtime::LiveComponentCount(), 2u);
    a->enabled(false);
    b->gameObject().SetActive(false);
    Frame();
    // Disabling the component and deactivating its object both take it out of the live count,
    // while the objects themselves still exist.
    EXPECT_EQ(Runtime::LiveComponentCount(), 0u);
    EXPECT_EQ(Runtime::ObjectCount(), 2u);
}

// Pause and quit reach the live components that have started.
class AppNotice : public Probe {
  public:
    using Probe::Probe;
    // Kept apart from the journal, so each probe shows just the notices it received.
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST_F(Lifecycle, PauseAndQuitReachLiveComponents) {
    auto* on = GameObject::Create("on")->AddComponent<AppNotice>("on");
    auto* off = GameObject::Create("off")->AddComponent<AppNotice>("off");
    off->gameObject().SetActive(false);
    // Lets "on" have its Start, which it needs before it can receive notices.
    Frame();
    Runtime::Pause(true);
    Runtime::Pause(false);
    Runtime::BroadcastQuit();
    EXPECT_THAT(on->heard, ElementsAre("pause", "resume", "quit"));
    EXPECT_THAT(off->heard, IsEmpty());
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    // Whatever a hook throws, the rest of the frame runs and the failure is in the log.
    const std::pair<std::function<void()>, const char*> throws[] = {
        {[] { throw std::runtime_error("update failed"); }, "update failed"},
        {[] { throw 42; }, "unknown exception"},
    };
    for (const auto& [thrower, logged] : throws) {
        // Probes of the first round stay alive and go on throwing in the second, so the tags carry
        // the message to keep the counts of the rounds apart.
        const std::string bad = std::string("bad ") + logged, good = std::string("good ") + logged;
        Spawn(bad)->on["Update"] = thrower;
        Spawn(good);
        // The throwing probe was spawned first, so its failure comes ahead of the good probe's
        // Update in the same phase.
        Frames(2);
        EXPECT_TRUE(Logged(LogType::Exception, logged)) << logged;
        EXPECT_EQ(Count(good, "Update"), 2) << logged;
        // The thrower is not switched off either: it still receives LateUpdate in both frames.
        EXPECT_EQ(Count(bad, "LateUpdate"), 2) << logged;
    }
}

}  // namespace
}  // namespace platform
