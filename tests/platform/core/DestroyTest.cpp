// Destruction: deferred to the end of the frame, OnDisable before OnDestroy, whole subtrees, and
// weak handles that read null afterwards.
#include <gmock/gmock.h>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "tests/platform/core/EngineFixture.h"

namespace platform {
namespace {

using platform::PrintTo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Destruction = EngineTest;

TEST_F(Destruction, DestroyDuringFrameTakesEffectAtFrameEnd) {
    Probe* killer = Spawn("killer");
    Probe* victim = Spawn("victim");
    Ref<GameObject> victimObj(&victim->gameObject());
    // This frame gets Start out of the way. With the journal cleared after it, the expectations
    // below cover just the frame in which the destruction happens.
    Frame();
    Journal().clear();

    bool aliveInLateUpdate = false;
    bool foundInLateUpdate = false;
    killer->on["Update"] = [&] { GameObject::Destroy(victimObj.get()); };
    killer->on["LateUpdate"] = [&] {
        aliveInLateUpdate = static_cast<bool>(victimObj);
        foundInLateUpdate = GameObject::Find("victim") != nullptr;
        // Drops both behaviours, including the one now running; that works because Probe::Note
        // calls a copy of the function, not the map entry. The next frame then runs the plain
        // hooks.
        killer->on.clear();
    };
    Frame();

    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_FALSE(foundInLateUpdate);  // marked objects are no longer found by name
    EXPECT_FALSE(victimObj);
    EXPECT_EQ(Runtime::ObjectCount(), 1u);
    // The victim still had its whole frame; the teardown comes after everything else.
    EXPECT_THAT(
        JournalOf({"Update", "LateUpdate", "OnGUI", "OnDisable", "OnDestroy"}),
        ElementsAre("killer.Update", "victim.Update", "killer.LateUpdate", "victim.LateUpdate",
                    "killer.OnGUI", "victim.OnGUI", "victim.OnDisable", "victim.OnDestroy"));
    Frame();
    // The single Update is the one from the frame that marked the victim; the extra frame added
    // none.
    EXPECT_EQ(Count("victim", "Update"), 1);
}

// destroyObject chooses between destroying the whole object and just its probe; inFrame chooses
// between a call from the probe's own Update and one made outside a frame.
struct RefCase {
    const char* name;
    bool destroyObject;
    bool inFrame;
};

class RefAfterDestroy : public EngineTest, public ::testing::WithParamInterface<RefCase> {};

TEST_P(RefAfterDestroy, ReadsNull) {
    Probe* p = Spawn("a");
    Ref<GameObject> obj(&p->gameObject());
    Ref<Probe> probe(p);
    // A handle to the base class made from the derived one must track the same target, so it has
    // to go null along with probe.
    Ref<Component> base(probe);
    auto destroy = [&] {
        if (GetParam().destroyObject)
            GameObject::Destroy(obj.get());
        else
            GameObject::Destroy(probe.get());
    };
    if (GetParam().inFrame) {
        p->on["Update"] = destroy;
        Frame();
    } else {
        // Outside a frame there is no frame end to wait for: the checks below follow directly,
        // without a Frame() call.
        destroy();
    }
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe, nullptr);
    EXPECT_FALSE(base);
    // The object's handle goes null just when the object itself was destroyed. When the probe
    // alone was the target, the object lives on and merely no longer has that component.
    EXPECT_EQ(static_cast<bool>(obj), !GetParam().destroyObject);
    if (obj) {
        EXPECT_EQ(obj->GetComponent<Probe>(), nullptr);
    }
    // Both ways of destroying give the probe the same two hooks, once each and in this order.
    EXPECT_THAT(JournalOf({"OnDisable", "OnDestroy"}), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefAfterDestroy,
                         ::testing::Values(RefCase{"ObjectNow", true, false},
                                           RefCase{"ObjectInFrame", true, true},
                                           RefCase{"ComponentNow", false, false},
                                           RefCase{"ComponentItselfInUpdate", false, true}),
                         RowName);

// Equality compares the targets, so two handles made separately from one object are equal.
// Resetting one empties that handle alone; the object stays alive and the other handle still reads
// it.
TEST_F(Destruction, NeverSetRefReadsNullAndComparesByTarget) {
    Ref<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> one(go), two(go);
    EXPECT_EQ(one, two);
    one.reset();
    EXPECT_FALSE(one);
    EXPECT_TRUE(two);
}

TEST_F(Destruction, DestroyingParentDestroysItsSubtree) {
    Probe* root = Spawn("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    child->AddComponent<Probe>("child");
    GameObject* leaf = GameObject::Create("leaf", &child->transform());
    leaf->AddComponent<Probe>("leaf");
    // A second root outside the doomed subtree, to show that the destruction stops at root's
    // descendants. It accounts for the one object counted at the end.
    GameObject* sibling = GameObject::Create("sibling");
    Ref<GameObject> refs[] = {&root->gameObject(), child, leaf};
    Frame();

    // The root destroys itself from inside its own Update, so its teardown has to wait until that
    // hook has returned.
    root->on["Update"] = [&] { GameObject::Destroy(&root->gameObject()); };
    Frame();

    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(Runtime::ObjectCount(), 1u);
    EXPECT_EQ(GameObject::All(), std::vector<GameObject*>{sibling});
    // Children go first, each one disabled before it is destroyed.
    EXPECT_THAT(JournalOf({"OnDisable", "OnDestroy"}),
                ElementsAre("leaf.OnDisable", "leaf.OnDestroy", "child.OnDisable",
                            "child.OnDestroy", "root.OnDisable", "root.OnDestroy"));
}

// Enough destructions that the object list squeezes out its holes more than once; objects made
// and destroyed after a squeeze must still be found where they are.
TEST_F(Destruction, ManyDestructionsKeepTheRestInCreationOrder) {
    std::vector<GameObject*> made;
    // Every tenth object is called "twin" (0, 10, 20 and so on up to 290); the others get a unique
    // name such as "o7".
    for (int i = 0; i < 300; ++i)
        made.push_back(GameObject::Create(i % 10 == 0 ? "twin" : "o" + std::to_string(i)));
    std::vector<GameObject*> kept;
    // Of the first 200 objects just 0, 50, 100 and 150 survive, so 196 are destroyed. With the
    // last 100 left alone, kept holds 104 objects, still in creation order.
    for (int i = 0; i < 300; ++i) {
        if (i < 200 && i % 50 != 0)
            GameObject::DestroyImmediate(made[i]);
        else
            kept.push_back(made[i]);
    }
    EXPECT_EQ(GameObject::All(), kept);
    EXPECT_EQ(Runtime::ObjectCount(), kept.size());
    // The first-made survivor of a shared name answers to it.
    EXPECT_EQ(GameObject::Find("twin"), made[0]);
    // Twins 10, 20, 30 and 40 went in the loop above, so the next surviving holder of the name is
    // object 50.
    GameObject::DestroyImmediate(made[0]);
    EXPECT_EQ(GameObject::Find("twin"), made[50]);
    kept.erase(kept.begin());

    // Dropping made[0] left 103 entries, so late becomes entry 104, at index 103.
    GameObject* late = GameObject::Create("late");
    kept.push_back(late);
    // Objects moved by a squeeze are still removed from where they now are.
    for (int i = static_cast<int>(kept.size()) - 1; i > 0; i -= 2) {
        // Walking backwards keeps the erase below from shifting entries still to be visited.
        // Starting at index 103 and stepping by two removes the 52 odd positions, late among them,
        // and leaves 52.
        GameObject::DestroyImmediate(kept[i]);
        kept.erase(kept.begin() + i);
    }
    EXPECT_EQ(GameObject::All(), kept);
    EXPECT_EQ(Runtime::ObjectCount(), kept.size());
    EXPECT_EQ(GameObject::Find("late"), nullptr);
}

// Removing c1 and c4 covers a gap in the middle and one at the end. The remaining children close
// up, so c3 moves from sibling index 3 to 2.
TEST_F(Destruction, DestroyedChildLeavesItsSiblingsInOrder) {
    GameObject* root = GameObject::Create("root");
    std::vector<Transform*> children;
    for (int i = 0; i < 5; ++i)
        children.push_back(
            &GameObject::Create("c" + std::to_string(i), &root->transform())->transform());
    GameObject::DestroyImmediate(&children[1]->gameObject());
    GameObject::DestroyImmediate(&children[4]->gameObject());
    EXPECT_EQ(root->transform().children(),
              (std::vector<Transform*>{children[0], children[2], children[3]}));
    EXPECT_EQ(children[3]->GetSiblingIndex(), 2);
}

TEST_F(Destruction, InactiveObjectThatNeverWokeGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("a");
    // Switched off before the probe is added, so Awake does not run. The teardown hooks pair with
    // having woken, which is why the journal stays empty even though the object is destroyed.
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    Ref<GameObject> ref(go);
    GameObject::Destroy(go);
    EXPECT_FALSE(ref);
    EXPECT_THAT(Journal(), IsEmpty());
}

// A teardown hook that destroys again (the component, its object, or its parent) must not
// repeat hooks or touch freed memory.
enum class Again { Component, Object, Parent };
// hook is the teardown hook that issues the second destroy, what is the target of that second
// destroy, and inFrame says whether the first destroy comes from Update or from outside a frame.
struct AgainCase {
    const char* name;
    const char* hook;
    Again what;
    bool inFrame;
};

class DestroyAgain : public EngineTest, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(DestroyAgain, HooksRunOnceAndEverythingGoes) {
    const AgainCase& c = GetParam();
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>("parent");
    GameObject* go = GameObject::Create("go", &parent->transform());
    Probe* p = go->AddComponent<Probe>("a");
    go->AddComponent<Probe>("b");
    // The hook below reaches its targets through handles instead of the raw pointers, because by
    // the time it runs a target may already be gone, and a handle then reads null instead of
    // dangling.
    Ref<GameObject> parentRef(parent), goRef(go);
    Ref<Probe> ref(p);
    p->on[c.hook] = [&] {
        switch (c.what) {
            case Again::Component:
                GameObject::Destroy(ref.get());
                break;
            case Again::Object:
                GameObject::DestroyImmediate(goRef.get());
                break;
            case Again::Parent:
                GameObject::DestroyImmediate(parentRef.get());
                break;
        }
    };
    auto destroy = [&] {
        switch (c.what) {
            case Again::Component:
                GameObject::Destroy(p);
                break;
            case Again::Object:
                GameObject::Destroy(go);
                break;
            // For Parent the first destroy still aims at go. The hook then widens it to the parent
            // while the child's teardown is already under way.
            case Again::Parent:
                GameObject::Destroy(go);
                break;
        }
    };
    if (c.inFrame) {
        p->on["Update"] = destroy;
        Frame();
    } else {
        destroy();
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(Count("a", "OnDisable"), 1);
    EXPECT_EQ(Count("a", "OnDestroy"), 1);
    // Destroying the component takes a alone and leaves go with b. The other two cases take go,
    // and so b as well; Parent also takes the parent's probe.
    const bool objectGoes = c.what != Again::Component;
    EXPECT_EQ(static_cast<bool>(goRef), !objectGoes);
    EXPECT_EQ(Count("b", "OnDestroy"), objectGoes ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(parentRef), c.what != Again::Parent);
    EXPECT_EQ(Count("parent", "OnDestroy"), c.what == Again::Parent ? 1 : 0);
    // Further frames would bring up a repeated hook or a stale entry in the update lists.
    Frames(2);
    // Probes left live: b and the parent's probe for Component (2), the parent's probe for Object
    // (1), none for Parent (0).
    EXPECT_EQ(Runtime::LiveComponentCount(), objectGoes ? (c.what == Again::Parent ? 0u : 1u) : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyAgain,
    ::testing::Values(AgainCase{"ComponentInOnDisable", "OnDisable", Again::Component, false},
                      AgainCase{"ComponentInOnDestroy", "OnDestroy", Again::Component, false},
                      AgainCase{"ComponentInFrame", "OnDestroy", Again::Component, true},
                      AgainCase{"ObjectInOnDisable", "OnDisable", Again::Object, false},
                      AgainCase{"ObjectInOnDestroy", "OnDestroy", Again::Object, true},
                      AgainCase{"ParentInOnDisable", "OnDisable", Again::Parent, false},
                      AgainCase{"ParentInOnDestroy", "OnDestroy", Again::Parent, true}),
    RowName);

TEST_F(Destruction, ComponentDestroyedInAwakeIsNotAttached) {
    GameObject* go = GameObject::Create("a");
    struct SelfDestroying : Probe {
        using Probe::Probe;
        // Runs the base Awake first so that the hook reaches the journal, then destroys the
        // component while AddComponent is still in progress.
        void Awake() override {
            Probe::Awake();
            GameObject::Destroy(this);
        }
    };
    go->AddComponent<SelfDestroying>("a");
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(go->components().empty());
    // The component was gone before it could be enabled, so there is neither OnEnable nor a
    // matching OnDisable, but having woken it still gets OnDestroy.
    EXPECT_THAT(Journal(), ElementsAre("a.Awake", "a.OnDestroy"));
    Frame();
    EXPECT_EQ(Runtime::LiveComponentCount(), 0u);
}

TEST_F(Destruction, OnDisableThatDestroysASiblingComponentLeavesNothingLive) {
    GameObject* go = GameObject::Create("go");
    Probe* a = go->AddComponent<Probe>("a");
    Probe* b = go->AddComponent<Probe>("b");
    go->AddComponent<Probe>("c");
    // Destroys b while SetActive(false) is still working through the components of go, so that
    // walk has to cope with its list changing underneath it.
    a->on["OnDisable"] = [b] { GameObject::Destroy(b); };
    go->SetActive(false);
    // b is disabled and destroyed inside a's hook, ahead of c. The walk then goes on to c without
    // disabling b a second time.
    EXPECT_THAT(JournalOf({"OnDisable", "OnDestroy"}),
                ElementsAre("a.OnDisable", "b.OnDisable", "b.OnDestroy", "c.OnDisable"));
    Frame();
    EXPECT_EQ(Runtime::LiveComponentCount(), 0u);
    // a and c stay attached; they are not live because their object is inactive.
    EXPECT_EQ(go->components().size(), 2u);
}

}  // namespace
}  // namespace platform
