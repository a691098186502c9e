/*
 * Covers rendering state that can be checked without drawing: camera projection and its inverse,
 * the choice of main camera, shared materials, the ordered renderer list, particles, animator
 * parameters and the follower. Tests build objects, change them, and run frames where a component
 * needs time to act. Pixel expectations rest on the 1280 x 720 screen set before each test.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowTarget.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/HeadlessEngine.h"

using namespace platform;

namespace {
class RenderTest : public HeadlessEngineTest {
  protected:
    RenderTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        CaptureLog();
        // No first frame here: the first frame a test runs has no length.
        Time::SetClock(&clock);
        // Puts the screen centre at (640, 360) and fixes the pixels-per-unit figure used by the
        // orthographic test.
        Screen::SetSize(1280, 720);
    }
};
}  // namespace

TEST_F(RenderTest, WorldToScreenPointMapsTheViewAxisToTheCentre) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->gameObject().transform().position({0, 10, -10});
    cam->gameObject().transform().LookAt({0, 0, 0});
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.0f, 0.5f);
    EXPECT_NEAR(centre.y, 360.0f, 0.5f);
    // The z of a screen point is its distance along the view axis: from (0, 10, -10) to the origin
    // that is sqrt(100 + 100), about 14.14.
    EXPECT_NEAR(centre.z, std::sqrt(200.0f), 1e-3f);
    // Right of the target lands right of the centre; above it, higher; behind the camera, z < 0.
    EXPECT_GT(cam->WorldToScreenPoint({2, 0, 0}).x, 640.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 2, 0}).y, 360.0f);
    // This point lies on the same axis as far behind the camera as the target is in front, so its
    // depth is about -14.14.
    EXPECT_LT(cam->WorldToScreenPoint({0, 20, -20}).z, 0.0f);
    // The way back needs the depth in z as well as the pixel, since a pixel alone names a whole
    // ray.
    const Vector3 back = cam->ScreenToWorldPoint(centre);
    EXPECT_NEAR(glm::length(back), 0.0f, 1e-3f);
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneWithTheHighestDepth) {
    auto* a = GameObject::Create("a")->AddComponent<Camera>();
    auto* b = GameObject::Create("b")->AddComponent<Camera>();
    b->depth(1);
    EXPECT_EQ(Camera::main(), b);
    // The main camera is not remembered: switching off the component, or below its whole object,
    // changes the answer at once, down to null when none is left.
    b->enabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, SharedMaterialColourShowsOnEveryRenderer) {
    auto mat = std::make_shared<Material>("Body");
    auto* r1 = GameObject::Create("r1")->AddComponent<MeshRenderer>();
    auto* r2 = GameObject::Create("r2")->AddComponent<MeshRenderer>();
    r1->material(mat);
    r2->material(mat);
    // The colour is changed after both renderers took the material, so reading it through r2
    // proves that they share one object.
    mat->SetColor("_Color", Color(1, 0, 0, 1));
    EXPECT_EQ(r2->material()->color(), Color(1, 0, 0, 1));
    // A colour property that was never set reads as white.
    EXPECT_EQ(Material().GetColor("_Emission"), Color::white());
    EXPECT_EQ(MeshRenderer::All().size(), 2u);
    GameObject::DestroyImmediate(&r1->gameObject());
    // An immediately destroyed renderer leaves the list without waiting for a frame.
    EXPECT_EQ(MeshRenderer::All().size(), 1u);
}

// Renderers are drawn in the order they were switched on, however many go off in between.
TEST_F(RenderTest, RendererListKeepsSwitchOnOrderThroughManyRemovals) {
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 300; ++i)
        all.push_back(GameObject::Create("r" + std::to_string(i))->AddComponent<MeshRenderer>());
    std::vector<MeshRenderer*> expected;
    for (int i = 0; i < 300; ++i) {
        // Keeps 100 of the 300, each separated by two removals, so any removal that swaps in the
        // last element would upset the order.
        if (i % 3 == 0)
            expected.push_back(all[i]);
        else
            all[i]->enabled(false);
    }
    EXPECT_EQ(MeshRenderer::All(), expected);
    // Switched on again it goes last; switched off again it is gone.
    all[1]->enabled(true);
    expected.push_back(all[1]);
    all[0]->enabled(false);
    all[0]->enabled(true);
    // Renderer 0 is still at the front of the expected list; going off and on again moves it to
    // the end.
    expected.erase(expected.begin());
    expected.push_back(all[0]);
    GameObject::DestroyImmediate(&all[3]->gameObject());
    // With 0 moved away, renderer 3 is the front entry. The list now reads 6, 9, ... 297, 1, 0.
    expected.erase(expected.begin());
    EXPECT_EQ(MeshRenderer::All(), expected);
}

TEST_F(RenderTest, ParticlesPlayAndStopWithChildrenAndDieOut) {
    GameObject* root = GameObject::Create("fx");
    auto* parent = root->AddComponent<ParticleSystem>();
    GameObject* child = GameObject::Create("spark");
    child->transform().SetParent(&root->transform());
    auto* sub = child->AddComponent<ParticleSystem>();
    parent->Play();
    EXPECT_TRUE(sub->isPlaying());
    Frames(15);
    EXPECT_GT(parent->particles().size(), 0u);
    // Stopping ends emission, here and in the child, but leaves living particles to run out their
    // time.
    parent->Stop();
    EXPECT_FALSE(sub->isPlaying());
    // 40 frames are 1.33 s, so this relies on the default particle lifetime being shorter than
    // that.
    Frames(40);
    EXPECT_EQ(parent->particles().size(), 0u);
}

TEST_F(RenderTest, AnimatorParameters) {
    auto* anim = GameObject::Create("a")->AddComponent<Animator>();
    // A parameter that was never set reads as false.
    EXPECT_FALSE(anim->GetBool("Fly"));
    anim->SetBool("Fly", true);
    EXPECT_TRUE(anim->GetBool("Fly"));
    anim->SetTrigger("Hit");
    // Reading a trigger this way clears it, so one SetTrigger is answered exactly once.
    EXPECT_TRUE(anim->ConsumeTrigger("Hit"));
    EXPECT_FALSE(anim->ConsumeTrigger("Hit"));
    anim->speed(2.5f);
    EXPECT_FLOAT_EQ(anim->speed(), 2.5f);
}

// A top-down orthographic camera whose view is centred on the screen's corner: screen points are
// offsets from the point below it, in pixels proportional to world units whatever the height.
TEST_F(RenderTest, OrthographicViewportCentredOnTheCornerGivesOffsetsFromTheCentre) {
    auto* cam = GameObject::Create("map")->AddComponent<Camera>();
    cam->orthographic(true);
    cam->orthographicSize(90);  // 720 pixels for 180 units: 4 pixels a unit
    // Shifts a full-size viewport by half a screen, so it spans -640 to 640 and -360 to 360 and
    // its centre falls on pixel (0, 0).
    cam->rect({-0.5f, -0.5f, 1, 1});
    cam->transform().position({10, 200, 20});
    cam->transform().localEulerAngles({90, 0, 0});
    struct Row {
        Vector3 world;
        Vector2 screen;
    };
    // At 4 pixels a unit, x = 35 is 25 units east of the camera, giving 100, and z = 50 is 30
    // north, giving 120. The last row lies at y = -40 to show that height does not alter the -80.
    const Row rows[] = {{{10, 0, 20}, {0, 0}},
                        {{35, 0, 20}, {100, 0}},  // east is right
                        {{10, 0, 50}, {0, 120}},  // north is up
                        {{10, -40, 0}, {0, -80}}};
    for (const Row& r : rows) {
        const Vector3 s = cam->WorldToScreenPoint(r.world);
        EXPECT_NEAR(s.x, r.screen.x, 1e-2f) << r.world.x << "," << r.world.z;
        EXPECT_NEAR(s.y, r.screen.y, 1e-2f) << r.world.x << "," << r.world.z;
        // Passing on the z from the first conversion is what recovers the height, which x and y do
        // not carry in a top-down view.
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, r.world), 0, 1e-2f);
    }
}

TEST_F(RenderTest, AFollowerKeepsItsOffsetFromTheTargetAndOptionallyItsHeading) {
    GameObject* drone = GameObject::Create("drone");
    GameObject* eye = GameObject::Create("eye");
    eye->transform().localEulerAngles({90, 0, 0});
    auto* follow = eye->AddComponent<FollowTarget>();
    follow->target(&drone->transform());
    // The offset is in world axes: the drone is turned by 40 degrees below, yet the eye still ends
    // up straight above it at y = 3 + 100.
    follow->offset = {0, 100, 0};
    drone->transform().position({5, 3, -7});
    drone->transform().localEulerAngles({0, 40, 0});
    Frame();
    EXPECT_NEAR(glm::distance(eye->transform().position(), Vector3(5, 103, -7)), 0, 1e-4f);
    // North stays up on a follower that does not turn.
    EXPECT_NEAR(eye->transform().up().z, 1, 1e-4f);
    follow->followYaw = true;
    Frame();
    const Vector3 up = eye->transform().up();
    // Looking straight down with the target's yaw, the top of the view points along the drone's
    // heading, about (0.64, 0, 0.77) for 40 degrees.
    EXPECT_NEAR(glm::distance(up, drone->transform().forward()), 0, 1e-4f);
    EXPECT_NEAR(eye->transform().forward().y, -1, 1e-4f);  // still looking down

    GameObject::Destroy(drone);
    Frame();
    // Moves the eye by hand once the target is gone. If the follower still acted on its old
    // target, the next frame would overwrite this position.
    eye->transform().position({1, 1, 1});
    Frame();
    // The follower must report null for a destroyed target, not a pointer to the dead transform.
    EXPECT_EQ(follow->target(), nullptr);
    EXPECT_EQ(eye->transform().position(), Vector3(1, 1, 1));
}
