// Templates: every instance is a fresh tree built by the template's factory.
#include <gmock/gmock.h>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "tests/platform/core/EngineFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

using Templates = EngineTest;

// The factory runs once per Instantiate call and must return the root it built. Its parent
// argument is null when Instantiate is called without one, which makes the instance a root object.
Prefab Passenger() {
    return Prefab("Passenger", [](Transform* parent) {
        GameObject* root = GameObject::Create("Passenger", parent);
        root->AddComponent<Probe>("passenger");
        GameObject::Create("Body", &root->transform());
        return root;
    });
}

TEST_F(Templates, EachInstanceIsAFreshAwakeTree) {
    Prefab prefab = Passenger();
    EXPECT_TRUE(prefab.valid());
    EXPECT_EQ(prefab.name(), "Passenger");
    GameObject* spot = GameObject::Create("Spot");
    GameObject* a = prefab.Instantiate(&spot->transform());
    GameObject* b = prefab.Instantiate();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &spot->transform());
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_NE(a->transform().Find("Body"), nullptr);
    EXPECT_NE(a->transform().Find("Body"), b->transform().Find("Body"));
    // Awake and OnEnable run for each instance before Instantiate returns. There is no Start entry
    // because no frame has run.
    EXPECT_THAT(Journal(), ElementsAre("passenger.Awake", "passenger.OnEnable", "passenger.Awake",
                                       "passenger.OnEnable"));

    // The Ref is taken before the destruction, as the raw pointer a could not be tested
    // afterwards. No frame is needed for it to turn false.
    Ref<GameObject> gone(a);
    GameObject::Destroy(a);
    EXPECT_FALSE(gone);
    EXPECT_NE(b->GetComponent<Probe>(), nullptr);  // instances share nothing
}

TEST_F(Templates, EmptyTemplateLogsAnErrorAndBuildsNothing) {
    // A default-constructed template has no factory to run, so the result is null and the object
    // count stays at zero.
    Prefab empty;
    EXPECT_FALSE(empty.valid());
    EXPECT_EQ(empty.Instantiate(), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "instantiate is null"));
    EXPECT_EQ(Runtime::ObjectCount(), 0u);
}

}  // namespace
}  // namespace platform
