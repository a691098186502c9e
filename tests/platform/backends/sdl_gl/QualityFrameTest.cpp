#include <cmath>
#include <memory>
#include <utility>

#include "FrameFixture.h"
#include "platform/backends/sdl_gl/ImGuiLayer.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Texture2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"

using namespace platform;
using sdl_gl_test::FrameTest;
using sdl_gl_test::Pixel;

namespace {

constexpr int kLow = 0, kHigh = 2;

// A black cube on a white sky, lit by ambient light only, so every pixel is black or white
// unless fog or smoothed edges mix them.
class SdlGlQualityFrameTest : public FrameTest {
  protected:
    void SetUp() override {
        QualitySettings::Reset();
        // The virtual display draws in software, where the game leaves the smoothing off.
        SceneRenderer::multisampleInSoftware = true;
        FrameTest::SetUp();
    }
    void TearDown() override {
        FrameTest::TearDown();
        SceneRenderer::multisampleInSoftware = false;
        QualitySettings::Reset();
    }
    // slant turns it about the view's axis, in degrees.
    Camera* BlackCubeAt(float distance, float slant = 20) {
        GameObject* eye = GameObject::Create("Camera");
        auto* cam = eye->AddComponent<Camera>();
        cam->backgroundColor({1, 1, 1, 1});
        cam->farClipPlane(100);
        auto* light = GameObject::Create("Sun")->AddComponent<Light>();
        light->intensity = 0;
        light->ambient = {1, 1, 1, 1};
        GameObject* cube = GameObject::Create("Cube");
        cube->transform().position({0, 0, distance});
        cube->transform().localScale({distance / 4, distance / 4, 1});
        cube->transform().eulerAngles({0, 0, slant});  // slanted edges show any smoothing
        auto* r = cube->AddComponent<MeshRenderer>();
        r->material()->color({0, 0, 0, 1});
        return cam;
    }
    int MixedPixels() const {
        return Count([](const Pixel& p) { return p.r > 20 && p.r < 235; });
    }
};

}  // namespace

TEST_F(SdlGlQualityFrameTest, FogComesNearerAtLowerLevels) {
    Camera* cam = BlackCubeAt(60);
    // The cube is 1 deep, so its front face lies half a unit nearer than its centre at 60.
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 59.5f});
    QualitySettings::SetQualityLevel(kHigh);
    Draw();
    EXPECT_FLOAT_EQ(front.scene().lastStats().fogEnd, 100.0f);
    EXPECT_LT(At(centre.x, centre.y).r, 150) << "seen through light fog";
    QualitySettings::SetQualityLevel(kLow);
    Draw();
    // A level's fogEnd is a fraction of the far clip plane, which is 100 here.
    EXPECT_FLOAT_EQ(front.scene().lastStats().fogEnd,
                    100.0f * QualitySettings::levels()[kLow].fogEnd);
    EXPECT_GT(At(centre.x, centre.y).r, 245) << "hidden by the fog";
}

TEST_F(SdlGlQualityFrameTest, HigherLevelsSmoothEdgesWhereTheContextAllows) {
    if (front.scene().maxSamples() < 2) GTEST_SKIP() << "the context offers no multisampling";
    BlackCubeAt(5);
    // The lowest level's image is scaled up, which softens edges a little too, so only its
    // sample count tells it apart here.
    QualitySettings::SetQualityLevel(kLow);
    Draw();
    EXPECT_EQ(front.scene().lastStats().samples, 0);
    QualitySettings::SetQualityLevel(kHigh);
    Draw();
    EXPECT_EQ(front.scene().lastStats().samples,
              std::min(front.scene().maxSamples(), QualitySettings::levels()[kHigh].antiAliasing));
    EXPECT_GT(MixedPixels(), 20);
    // Back down, the multisampled target is left.
    QualitySettings::SetQualityLevel(kLow);
    Draw();
    EXPECT_EQ(front.scene().lastStats().samples, 0);
}

// A level drawing the scene into a smaller image still fills the whole window with it: an
// upright black square keeps its place and size on the white sky at every level, multisampled
// or not.
TEST_F(SdlGlQualityFrameTest, EveryLevelFillsTheWindowWithItsSceneWhateverSizeItDrawsAt) {
    SceneRenderer::multisampleInSoftware = false;
    Camera* cam = BlackCubeAt(8, 0);
    const Vector3 left = cam->WorldToScreenPoint({-1, 0, 7.5f});
    const Vector3 right = cam->WorldToScreenPoint({1, 0, 7.5f});
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 7.5f});
    // The columns where the middle row turns dark and back to light.
    const auto edges = [&] {
        int first = -1, last = -1;
        for (int x = 0; x < kWidth; ++x) {
            if (At(static_cast<float>(x), centre.y).r < 128) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return std::make_pair(first, last);
    };
    for (int level = 0; level < static_cast<int>(QualitySettings::levels().size()); ++level) {
        QualitySettings::SetQualityLevel(level);
        Draw();
        const auto& stats = front.scene().lastStats();
        const float scale = QualitySettings::levels()[static_cast<std::size_t>(level)].renderScale;
        EXPECT_EQ(stats.sceneWidth, static_cast<int>(std::lround(kWidth * scale))) << level;
        EXPECT_EQ(stats.sceneHeight, static_cast<int>(std::lround(kHeight * scale))) << level;
        const auto [first, last] = edges();
        EXPECT_NEAR(first, left.x, 2.5) << level;
        EXPECT_NEAR(last, right.x, 2.5) << level;
        for (const auto& [x, y] :
             {std::pair{1, 1}, {kWidth - 2, 1}, {1, kHeight - 2}, {kWidth - 2, kHeight - 2}})
            EXPECT_GT(At(static_cast<float>(x), static_cast<float>(y)).r, 245) << level;
        EXPECT_LT(At(centre.x, centre.y).r, 10) << level;
    }
    EXPECT_LT(QualitySettings::levels()[kLow].renderScale, 1.0f)
        << "the lowest level draws fewer pixels than the window has";
}

TEST_F(SdlGlQualityFrameTest, TheTextureLimitHalvesImagesWhenTheyAreUploaded) {
    ImGuiLayer layer;
    layer.Init();
    std::string error;
    ASSERT_TRUE(layer.InitGl(error)) << error;
    auto image = std::make_shared<Texture2D>(64, 30);
    layer.TextureFor(image);
    EXPECT_EQ(layer.UploadedSize(image.get()), std::make_pair(64, 30));
    QualitySettings::globalTextureLimit(1);
    // The same image is passed again, so a changed limit alone must cause a new upload.
    layer.TextureFor(image);
    EXPECT_EQ(layer.UploadedSize(image.get()), std::make_pair(32, 15));
    QualitySettings::globalTextureLimit(3);
    layer.TextureFor(image);
    // Three halvings of 30 give 3.75, expected as 4; cutting off the fraction would give 3.
    EXPECT_EQ(layer.UploadedSize(image.get()), std::make_pair(8, 4));
    layer.Shutdown();
}
