/*
 * Checks, for RovaNetwork and RovaFiles alike, that the first component keeps its object alive
 * across scene loads and that a later one destroys its own. The fixture registers two empty scenes
 * and loads one; the typed test then adds components, steps the runtime and looks at its Refs,
 * which turn false once their object is gone. Components act on the loop, so a step has to come
 * between a change and its check.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "sdk/core/RovaFiles.h"
#include "sdk/core/RovaNetwork.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Runtime;
using platform::SceneManager;

template <typename T>
class RovaUtilsSceneObject : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneManager::Register("First", 0, [](platform::Scene&) {});
        SceneManager::Register("Second", 1, [](platform::Scene&) {});
        SceneManager::LoadScene("First");
    }
    // Objects are shut down before the scene registry is cleared, so both are empty for the next
    // type.
    void TearDown() override {
        Runtime::Shutdown();
        SceneManager::Reset();
    }
};

using Kinds = ::testing::Types<RovaUtils::RovaNetwork, RovaUtils::RovaFiles>;
TYPED_TEST_SUITE(RovaUtilsSceneObject, Kinds);

TYPED_TEST(RovaUtilsSceneObject, FirstObjectSurvivesSceneLoadsAndLaterOnesDestroyThemselves) {
    Ref<GameObject> first(GameObject::Create("first"));
    first->AddComponent<TypeParam>();
    Ref<GameObject> second(GameObject::Create("second"));
    second->AddComponent<TypeParam>();
    Runtime::Step();
    EXPECT_TRUE(first);
    EXPECT_TRUE(first->persistent());
    EXPECT_FALSE(second) << "a later object destroys itself";

    SceneManager::LoadScene("Second");
    Runtime::Step();
    ASSERT_TRUE(first) << "the instance survives the scene load";

    // Once the instance is gone, the next object takes its place.
    GameObject::Destroy(first.get());
    // The destruction has to finish before the third object appears, or that one could still find
    // the old instance and destroy itself.
    Runtime::Step();
    Ref<GameObject> third(GameObject::Create("third"));
    third->AddComponent<TypeParam>();
    Runtime::Step();
    EXPECT_TRUE(third);
    EXPECT_TRUE(third->persistent());
}

}  // namespace
