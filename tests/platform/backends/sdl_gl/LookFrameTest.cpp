// The scene's look and what it costs: still scenery kept on the GPU, culling, the sun's shadows
// and the sky, on drawn frames.
#include "FrameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"

using namespace platform;
using sdl_gl_test::FrameTest;
using sdl_gl_test::Pixel;

namespace {

constexpr int kLow = 0, kHigh = 2;

class SdlGlLookFrameTest : public FrameTest {
  protected:
    void SetUp() override {
        QualitySettings::Reset();
        FrameTest::SetUp();
    }
    void TearDown() override {
        FrameTest::TearDown();
        QualitySettings::Reset();
    }
    Camera* MakeCamera(const Vector3& position, const Vector3& lookAt) {
        GameObject* go = GameObject::Create("Camera");
        go->transform().position(position);
        go->transform().LookAt(lookAt);
        auto* cam = go->AddComponent<Camera>();
        cam->backgroundColor({0, 0, 1, 1});
        return cam;
    }
    Light* MakeLight(float intensity, float ambient, const Vector3& euler = {90, 0, 0}) {
        GameObject* go = GameObject::Create("Sun");
        go->transform().eulerAngles(euler);
        auto* light = go->AddComponent<Light>();
        light->color = Color::white();
        light->intensity = intensity;
        light->ambient = {ambient, ambient, ambient, 1};
        return light;
    }
    MeshRenderer* Cube(const Vector3& at, const Vector3& size, const Color& c) {
        GameObject* go = GameObject::Create("Cube");
        go->transform().position(at);
        go->transform().localScale(size);
        auto* r = go->AddComponent<MeshRenderer>();
        r->material()->color(c);
        return r;
    }
    const SceneRenderer::Stats& Stats() { return front.scene().lastStats(); }
};

}  // namespace

// A batch goes up to the GPU when it appears or changes, not on every frame, and what it holds
// is drawn where it stands in its colour; switched off, it is gone.
TEST_F(SdlGlLookFrameTest, StillSceneryIsUploadedOnceAndAgainOnlyWhenItChanges) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 5});
    MakeLight(0, 1);
    GameObject* holder = GameObject::Create("Scenery");
    auto* batch = holder->AddComponent<MeshBatch>();
    batch->Add(PrimitiveType::Cube, {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 4.5f});
    Step();
    Draw();
    EXPECT_EQ(Stats().uploaded, 1);
    EXPECT_TRUE(At(centre.x, centre.y).Near(255, 0, 0)) << At(centre.x, centre.y);
    Draw();
    EXPECT_EQ(Stats().uploaded, 0) << "nothing changed, nothing is sent again";
    EXPECT_EQ(Stats().instances, 1);
    batch->Add(PrimitiveType::Cube, {2, 0, 5}, {1, 1, 1}, {0, 1, 0, 1});
    Draw();
    EXPECT_EQ(Stats().uploaded, 2);
    EXPECT_EQ(Stats().instances, 2);
    holder->SetActive(false);
    Draw();
    EXPECT_EQ(Stats().instances, 0);
    EXPECT_TRUE(At(centre.x, centre.y).Near(0, 0, 255)) << At(centre.x, centre.y);
}

// Behind the camera, off to the side or past the fog, renderers and scenery alike are left out;
// what is in view is drawn. (Scenery is culled in squares of 48 m, so the cases stand apart.)
TEST_F(SdlGlLookFrameTest, WhatLiesOutsideTheViewOrBeyondTheFogIsNotDrawn) {
    QualitySettings::SetQualityLevel(kLow);
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 5});
    cam->farClipPlane(100);  // the lowest level's fog hides everything from 55 on
    MakeLight(0, 1);
    auto* batch = GameObject::Create("Scenery")->AddComponent<MeshBatch>();
    const struct {
        Vector3 at;
        bool drawn;
    } cases[] = {{{0, 0, 5}, true},
                 {{0, 0, -5}, false},
                 {{60, 0, 5}, false},
                 {{0, 0, 110}, false},
                 {{0, 0, 50}, true}};
    int expected = 0;
    for (const auto& c : cases) {
        Cube(c.at, {1, 1, 1}, {1, 1, 1, 1});
        batch->Add(PrimitiveType::Cube, c.at + Vector3(0, 2, 0), {1, 1, 1}, {1, 1, 1, 1});
        expected += c.drawn ? 2 : 0;
    }
    Step();
    Draw();
    EXPECT_EQ(Stats().instances, expected);
    EXPECT_EQ(Stats().culled, 10 - expected);
}

// Above the lowest level the ground under a roof lies in its shadow; on the lowest there are
// no shadows at all. What throws the shadow may be still scenery or a renderer.
TEST_F(SdlGlLookFrameTest, TheSunCastsShadowsAboveTheLowestLevel) {
    Camera* cam = MakeCamera({0, 10, -10}, {0, 0, 5});
    MakeLight(1, 0.3f);
    Cube({0, -0.5f, 5}, {40, 1, 40}, {0.5f, 0.5f, 0.5f, 1})->castShadows = false;
    auto* batch = GameObject::Create("Scenery")->AddComponent<MeshBatch>();
    batch->Add(PrimitiveType::Cube, {0, 3, 5}, {3, 0.2f, 3}, {1, 1, 1, 1});
    Cube({6, 3, 5}, {3, 0.2f, 3}, {1, 1, 1, 1});
    const Vector3 underScenery = cam->WorldToScreenPoint({0, 0, 5});
    const Vector3 underRenderer = cam->WorldToScreenPoint({6, 0, 5});
    const Vector3 open = cam->WorldToScreenPoint({-6, 0, 5});
    Step();
    for (int level : {kHigh, 1, kLow}) {
        QualitySettings::SetQualityLevel(level);
        Draw();
        const Pixel lit = At(open.x, open.y);
        const Pixel a = At(underScenery.x, underScenery.y),
                    b = At(underRenderer.x, underRenderer.y);
        if (level == kLow) {
            EXPECT_EQ(Stats().shadowCasters, 0);
            EXPECT_TRUE(a.Near(lit.r, lit.g, lit.b)) << a << " vs " << lit;
            EXPECT_TRUE(b.Near(lit.r, lit.g, lit.b)) << b << " vs " << lit;
        } else {
            EXPECT_GT(Stats().shadowCasters, 0) << level;
            EXPECT_LT(a.r, lit.r / 2) << level << ": " << a << " vs " << lit;
            EXPECT_LT(b.r, lit.r / 2) << level << ": " << b << " vs " << lit;
        }
    }
}

// The sky turns from the horizon's colour to the zenith's upwards, and the sun's disc shows
// where the light comes from; without the sky the background stays plain.
TEST_F(SdlGlLookFrameTest, TheSkyFadesFromTheHorizonUpAndShowsTheSun) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 10});
    cam->fieldOfView(90);
    cam->backgroundColor({0.8f, 0.8f, 0.8f, 1});
    cam->skyZenith({0, 0, 0.5f, 1});
    MakeLight(1, 0.5f, {20, 180, 0});  // shining from ahead, 20 degrees above the horizon
    Step();
    Draw();
    EXPECT_FALSE(Stats().sky);
    EXPECT_TRUE(AtTop(5, 5).Near(204, 204, 204)) << AtTop(5, 5);
    cam->drawSky(true);
    Draw();
    EXPECT_TRUE(Stats().sky);
    const Pixel top = AtTop(5, 2), horizon = AtTop(5, kHeight / 2 + 2);
    EXPECT_LT(top.r, horizon.r - 60) << top << " above " << horizon;
    EXPECT_TRUE(horizon.Near(204, 204, 204, 12)) << horizon;
    cam->transform().LookAt({0, 3.64f, 10});  // tan(20 degrees) up
    Draw();
    const Pixel sun = AtTop(kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_GT(sun.r + sun.g + sun.b, 3 * 240) << sun;
}

// Where the scene is not multisampled (a software rasterizer), the upper levels blend the
// stair-stepped edge of a slanted black cube on a white sky in a pass of their own; the lowest
// only scales its image up.
TEST_F(SdlGlLookFrameTest, UpperLevelsSmoothEdgesInAPassWhereTheSceneIsNotMultisampled) {
    if (front.scene().maxSamples() >= 2) GTEST_SKIP() << "the context multisamples instead";
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 5});
    cam->backgroundColor({1, 1, 1, 1});
    MakeLight(0, 1);
    MeshRenderer* cube = Cube({0, 0, 5}, {1.5f, 1.5f, 1}, {0, 0, 0, 1});
    cube->transform().eulerAngles({0, 0, 20});
    Step();
    const auto mixed = [this] {
        return Count([](const Pixel& p) { return p.r > 20 && p.r < 235; });
    };
    for (int level : {kLow, 1, kHigh}) {
        QualitySettings::SetQualityLevel(level);
        Draw();
        EXPECT_EQ(Stats().smoothed, level != kLow) << level;
        if (level != kLow) {
            EXPECT_GT(mixed(), 20) << level;
        }
    }
}
