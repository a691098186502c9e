/*
 * Builds small scenes and canvases, draws them in a real window and checks the pixels read back
 * together with the renderers' counters. A test sets up its objects through the fixture's
 * builders, calls Draw, and then samples points, for world objects usually where the camera's own
 * projection puts them. Colours are chosen so that the expected value can be worked out by hand,
 * often with ambient light alone. Step is needed before Draw where something must move with time,
 * as particles do; Draw itself leaves the clock alone.
 */
#include <functional>
#include <set>

#include "FrameFixture.h"
#include "platform/backends/sdl_gl/ImGuiLayer.h"
#include "platform/backends/sdl_gl/UiRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shapes.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace platform;
using sdl_gl_test::FrameTest;
using sdl_gl_test::Pixel;

namespace {

// Builders for the objects the tests draw. What they create lives in the runtime's scene and goes
// when the base fixture shuts the runtime down, so the returned pointers must not be kept beyond a
// Runtime::Shutdown.
class SdlGlSceneFrameTest : public FrameTest {
  protected:
    // The camera is not turned, so it looks along +z; tests place it at a negative z to see the
    // origin.
    Camera* MakeCamera(const Vector3& position, const Color& sky = {0, 0, 1, 1}) {
        GameObject* go = GameObject::Create("Camera");
        go->transform().position(position);
        auto* cam = go->AddComponent<Camera>();
        cam->backgroundColor(sky);
        return cam;
    }
    // With intensity 0 and white ambient a surface shows its material's colour unchanged; with
    // black ambient, whatever brightness it has comes from the light itself.
    Light* MakeLight(float intensity, const Color& ambient) {
        auto* light = GameObject::Create("Sun")->AddComponent<Light>();
        light->color = Color::white();
        light->intensity = intensity;
        light->ambient = ambient;
        return light;
    }
    GameObject* Shape(PrimitiveType type, const Vector3& position, const Color& color,
                      const Vector3& scale = {1, 1, 1}) {
        GameObject* go = GameObject::Create("Shape");
        go->transform().position(position);
        go->transform().localScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh(type);
        r->material()->color(color);
        return go;
    }
    // A canvas whose units are the window's pixels.
    GameObject* MakeCanvas(int order = 0) {
        GameObject* go = GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        // With the reference equal to the window size one canvas unit is one pixel, so the numbers
        // given to Element can be used directly in At.
        canvas->referenceResolution = {kWidth, kHeight};
        canvas->sortingOrder = order;
        go->AddComponent<RectTransform>();
        return go;
    }
    GameObject* Element(GameObject* parent, const Vector2& centre, const Vector2& size) {
        GameObject* go = GameObject::Create("Element", &parent->transform());
        // The centre is measured from the parent's bottom-left corner: in a 60 x 60 parent, {30,
        // 30} is the middle.
        go->AddComponent<RectTransform>()->Place({0, 0}, centre, size);
        return go;
    }
    Image* Picture(GameObject* parent, const Vector2& centre, const Vector2& size,
                   const Color& color) {
        auto* image = Element(parent, centre, size)->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // Declaring this overload hides the base class's At(x, y), which the using line below brings
    // back.
    Pixel At(const Vector3& screen) const { return FrameTest::At(screen.x, screen.y); }
    using FrameTest::At;
};

// What the window clears to without a camera.
const Pixel kNoCamera{26, 26, 31};

}  // namespace

TEST_F(SdlGlSceneFrameTest, ASmallSceneDrawsAVariedFrame) {
    MakeCamera({0, 2, -6})->transform().LookAt({0, 0, 0});
    GameObject::Create("Sun")->AddComponent<Light>()->transform().eulerAngles({50, -30, 0});
    Shape(PrimitiveType::Plane, {0, -1, 0}, {0.4f, 0.6f, 0.3f, 1});
    Shape(PrimitiveType::Cube, {-2, 0, 0}, {0.9f, 0.8f, 0.7f, 1});
    Shape(PrimitiveType::Sphere, {0, 0, 0}, {0.8f, 0.2f, 0.2f, 1});
    Shape(PrimitiveType::Cylinder, {2, 0, 0}, {0.2f, 0.3f, 0.9f, 1}, {0.5f, 0.5f, 0.5f});
    Shape(PrimitiveType::Capsule, {0, 0, 2}, {0.9f, 0.9f, 0.2f, 1}, {0.5f, 0.5f, 0.5f});
    Shape(PrimitiveType::Quad, {0, 1.5f, 0}, {1, 1, 1, 1});
    Draw();
    std::set<int> colours;
    // Packs red, green and blue into one integer so that the set counts distinct colours; alpha is
    // left out.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    EXPECT_GT(colours.size(), 50u);
    // The six shapes have six different primitive types, and each is expected to take a draw call
    // of its own.
    EXPECT_EQ(front.scene().lastStats().instances, 6);
    EXPECT_EQ(front.scene().lastStats().drawCalls, 6);
}

TEST_F(SdlGlSceneFrameTest, ACubeShowsItsMaterialColourWhereTheCameraProjectsIt) {
    Camera* cam = MakeCamera({0, 0, -6});
    MakeLight(0, {1, 1, 1, 1});  // ambient only: the surface shows its plain colour
    GameObject* cube = Shape(PrimitiveType::Cube, {1.5f, 0.5f, 0}, {1, 0, 0, 1});
    Shape(PrimitiveType::Cube, {-1.5f, -0.5f, 0}, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f});
    Draw();
    EXPECT_TRUE(At(cam->WorldToScreenPoint(cube->transform().position())).Near(255, 0, 0))
        << At(cam->WorldToScreenPoint(cube->transform().position()));
    EXPECT_TRUE(At(cam->WorldToScreenPoint({-1.5f, -0.5f, 0})).Near(0, 255, 0));
    // The red cube reaches up to y = 1 and the green one to -0.25, so a point at y = 2 is clear of
    // both.
    EXPECT_TRUE(At(cam->WorldToScreenPoint({0, 2, 0})).Near(0, 0, 255));  // the sky
}

TEST_F(SdlGlSceneFrameTest, ACameraDrawsIntoItsViewportWhereItsScreenPointsSay) {
    Camera* cam = MakeCamera({0, 0, -6});
    // The right half of the window: its middle is at 0.5 + 0.5 / 2 = 0.75 of the width, x = 240.
    cam->rect({0.5f, 0, 0.5f, 1});
    MakeLight(0, {1, 1, 1, 1});
    Shape(PrimitiveType::Cube, {0, 0, 0}, {1, 0, 0, 1});
    Draw();
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, kWidth * 0.75f, 0.5f);
    EXPECT_TRUE(At(centre).Near(255, 0, 0)) << At(centre);
    // x = 80 lies outside the viewport, yet it has to show this camera's blue and not the colour
    // of a window without a camera.
    EXPECT_TRUE(At(kWidth * 0.25f, kHeight * 0.5f).Near(0, 0, 255)) << "the sky beside it";
}

TEST_F(SdlGlSceneFrameTest, FacesTurnedToTheLightAreFullyLitWhateverTheScale) {
    // One negative factor mirrors the cube and reverses the winding of its triangles, two amount
    // to a half turn and keep it, and uneven factors would skew normals that are transformed like
    // points. The face towards the camera must come out the same in each case.
    const Vector3 scales[] = {{1, 1, 1}, {-1, 1, 1}, {2, 0.5f, 1}, {1, -1, -1}};
    for (const Vector3& scale : scales) {
        // Clears the camera, light and cube of the previous round, which would otherwise be drawn
        // along with the new ones. The window stays open.
        Runtime::Shutdown();
        Camera* cam = MakeCamera({0, 0, -5});
        MakeLight(1, {0, 0, 0, 1});  // shines along +z, from behind the camera
        Shape(PrimitiveType::Cube, {0, 0, 0}, {1, 0, 0, 1}, scale);
        Draw();
        const Pixel p = At(cam->WorldToScreenPoint({0, 0, 0}));
        EXPECT_TRUE(p.Near(255, 0, 0, 4))
            << p << " at scale " << scale.x << "," << scale.y << "," << scale.z;
    }
}

TEST_F(SdlGlSceneFrameTest, FarSurfacesFadeIntoTheSky) {
    Camera* cam = MakeCamera({0, 0, 0}, {1, 1, 1, 1});
    cam->farClipPlane(100);
    MakeLight(0, {1, 1, 1, 1});
    // The front face is at 96.5, close to the far plane at 100, so the black cube should be almost
    // as white as the sky.
    Shape(PrimitiveType::Cube, {0, 0, 97}, {0, 0, 0, 1}, {10, 10, 1});
    // Set to the side, x 2.5 to 3.5, so that it does not hide the far cube. At a distance of 9.5
    // it should still look black.
    Shape(PrimitiveType::Cube, {3, 0, 10}, {0, 0, 0, 1});
    Draw();
    EXPECT_GT(At(cam->WorldToScreenPoint({0, 0, 96})).r, 200);
    EXPECT_LT(At(cam->WorldToScreenPoint({3, 0, 9.5f})).r, 10);
}

TEST_F(SdlGlSceneFrameTest, ParticlesShowAsBillboardsOfTheirColour) {
    MakeCamera({0, 1, -4}, {0, 0, 0, 1});
    auto* smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    smoke->startColor({0, 1, 0, 1});
    smoke->startSize = 0.8f;
    smoke->emissionRate = 40;
    smoke->startSpeed = 0.5f;
    smoke->startLifetime = 2;
    smoke->Play();
    // Ten steps of 1/30 s at 40 particles a second give about 13 of them, and none reaches its
    // lifetime of 2 s.
    Step(10);
    ASSERT_FALSE(smoke->particles().empty());
    Draw();
    EXPECT_GT(front.scene().lastStats().particles, 0);
    // On a black sky a green particle keeps red and blue near zero however far it is blended, so
    // faint ones count too.
    EXPECT_GT(Count([](const Pixel& p) { return p.g > 60 && p.r < 20 && p.b < 20; }), 200);
}

TEST_F(SdlGlSceneFrameTest, ImagesFillTheirRectanglesFadedByTheirGroups) {
    GameObject* canvas = MakeCanvas();
    Picture(canvas, {80, 60}, {100, 80}, {1, 0, 0, 1});
    GameObject* faded = Element(canvas, {240, 60}, {100, 80});
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Placed at {50, 40} in a parent of 100 x 80, the picture fills the faded group exactly.
    Picture(faded, {50, 40}, {100, 80}, {0, 0, 1, 1});
    Picture(canvas, {240, 180}, {60, 60}, {1, 1, 1, 1})->enabled(false);
    GameObject* hidden = Element(canvas, {80, 180}, {60, 60});
    hidden->AddComponent<CanvasGroup>()->alpha = 0;
    Picture(hidden, {30, 30}, {60, 60}, {1, 1, 1, 1});
    // The third way of hiding an image, after a disabled component and a group with alpha 0; each
    // must leave the background untouched.
    Picture(canvas, {160, 180}, {40, 40}, {1, 1, 1, 1})->gameObject().SetActive(false);
    Draw();
    EXPECT_TRUE(At(80, 60).Near(255, 0, 0)) << At(80, 60);
    // Half blue over the background (26, 26, 31): 26 / 2 = 13 for red and green, (31 + 255) / 2 =
    // 143 for blue.
    EXPECT_TRUE(At(240, 60).Near(13, 13, 143, 4)) << At(240, 60);
    EXPECT_TRUE(At(240, 180).Near(kNoCamera.r, kNoCamera.g, kNoCamera.b)) << At(240, 180);
    EXPECT_TRUE(At(80, 180).Near(kNoCamera.r, kNoCamera.g, kNoCamera.b)) << At(80, 180);
    EXPECT_TRUE(At(160, 180).Near(kNoCamera.r, kNoCamera.g, kNoCamera.b)) << At(160, 180);
}

// A bar 160 wide and 20 tall turned a quarter stands upright; its child at the right end goes to
// the top. A mask clips what lies outside it.
TEST_F(SdlGlSceneFrameTest, TurnedImagesAreDrawnTurnedAndMasksClipTheirContent) {
    GameObject* canvas = MakeCanvas();
    Image* bar = Picture(canvas, {100, 120}, {160, 20}, {1, 0, 0, 1});
    bar->gameObject().GetComponent<RectTransform>()->rotation(90);
    // The tip is 70 to the right of the bar's centre at (80, 10); after a quarter turn
    // anticlockwise that is 70 above (100, 120), at (100, 190).
    Image* tip = Picture(&bar->gameObject(), {150, 10}, {20, 20}, {0, 1, 0, 1});
    tip->cornerRadius = 4;
    GameObject* window = Element(canvas, {240, 120}, {60, 60});
    window->AddComponent<RectMask>();
    // The picture spans 140 to 340 across and 20 to 220 up, the mask 210 to 270 and 90 to 150. The
    // point (240, 170) sampled below is inside the picture but outside the mask.
    Picture(window, {30, 30}, {200, 200}, {0, 0, 1, 1});
    // A plan of rectangles turns with its element too: 40 x 20 at its centre stands upright.
    GameObject* plan = Element(canvas, {280, 40}, {0, 0});
    plan->GetComponent<RectTransform>()->Place({0, 0}, {280, 40}, {0, 0});
    plan->AddComponent<Shapes>()->boxes.push_back({{0, 0}, {40, 20}, {1, 1, 0, 1}});
    plan->GetComponent<RectTransform>()->rotation(90);
    Draw();
    // Turned, the box covers x 270 to 290 and y 20 to 60. The first point is inside it only when
    // turned, the second, (265, 40), only when not.
    EXPECT_TRUE(At(280, 55).Near(255, 255, 0)) << At(280, 55);
    EXPECT_TRUE(At(265, 40).Near(kNoCamera.r, kNoCamera.g, kNoCamera.b)) << At(265, 40);
    EXPECT_TRUE(At(100, 80).Near(255, 0, 0)) << At(100, 80);
    EXPECT_TRUE(At(60, 120).Near(kNoCamera.r, kNoCamera.g, kNoCamera.b)) << At(60, 120);
    EXPECT_TRUE(At(100, 190).Near(0, 255, 0)) << At(100, 190);
    EXPECT_TRUE(At(240, 120).Near(0, 0, 255)) << At(240, 120);
    EXPECT_TRUE(At(240, 170).Near(kNoCamera.r, kNoCamera.g, kNoCamera.b)) << At(240, 170);
}

// A particle effect on a UI element pings there, as rings around it, and not in the world.
TEST_F(SdlGlSceneFrameTest, AnEffectOnAUiElementPingsAroundIt) {
    GameObject* canvas = MakeCanvas();
    Image* mark = Picture(canvas, {160, 120}, {20, 20}, {1, 1, 1, 1});
    auto* ping = mark->gameObject().AddComponent<ParticleSystem>();
    ping->startColor({0, 1, 0, 1});
    ping->emissionRate = 10;
    ping->startLifetime = 1;
    ping->Play();
    // Eight steps are about 0.27 s, enough for a couple of particles at 10 a second and well short
    // of their lifetime.
    Step(8);
    ASSERT_FALSE(ping->particles().empty());
    Draw();
    // The scene renderer must count none of them, which shows that the green counted next was
    // drawn with the UI. The limit of 40 for red and blue leaves room for the background's 26 and
    // 31.
    EXPECT_EQ(front.scene().lastStats().particles, 0);
    EXPECT_GT(Count([](const Pixel& p) { return p.g > 60 && p.r < 40 && p.b < 40; }), 30);
}

TEST_F(SdlGlSceneFrameTest, CanvasesDrawInSortingOrderAndSwitchedOffOnesNotAtAll) {
    // The upper canvas is made first, so drawing in order of creation would put the red over the
    // green and fail.
    Picture(MakeCanvas(1), {160, 120}, {100, 100}, {0, 1, 0, 1});
    Picture(MakeCanvas(0), {160, 120}, {200, 200}, {1, 0, 0, 1});
    GameObject* off = MakeCanvas(2);
    Picture(off, {160, 120}, {50, 50}, {0, 0, 1, 1});
    off->GetComponent<Canvas>()->enabled(false);
    Draw();
    EXPECT_TRUE(At(160, 120).Near(0, 255, 0)) << At(160, 120);
    // Red spans y 20 to 220 and green 70 to 170, so here the lower canvas shows.
    EXPECT_TRUE(At(160, 40).Near(255, 0, 0)) << At(160, 40);
}

TEST_F(SdlGlSceneFrameTest, TextDrawsItsColouredRuns) {
    GameObject* canvas = MakeCanvas();
    Picture(canvas, {160, 120}, {320, 100}, {0, 0, 0, 1});
    auto* text = Element(canvas, {160, 120}, {320, 100})->AddComponent<Text>();
    text->fontSize(32);
    text->text("<color=#FF0000>MMMM</color> <color=#00FF00>MMMM</color>");
    Draw();
    int redLeft = 0, greenRight = 0, stray = 0;
    for (int y = 70; y < 170; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Pixel p = At(static_cast<float>(x), static_cast<float>(y));
            const bool red = p.r > 150 && p.g<60, green = p.g> 150 && p.r < 60;
            if (x < 160 && red) ++redLeft;
            if (x >= 160 && green) ++greenRight;
            // Columns 150 to 170 are not counted as stray, so the gap between the two words may
            // lie a little off the middle.
            if ((x < 150 && green) || (x > 170 && red)) ++stray;
        }
    }
    EXPECT_GT(redLeft, 100);
    EXPECT_GT(greenRight, 100);
    EXPECT_EQ(stray, 0);
}

TEST_F(SdlGlSceneFrameTest, TogglesAndSlidersShowTheirState) {
    GameObject* canvas = MakeCanvas();
    auto* on = Element(canvas, {40, 200}, {40, 40})->AddComponent<Toggle>();
    on->isOn(true);
    Element(canvas, {120, 200}, {40, 40})->AddComponent<Toggle>();
    auto* slider = Element(canvas, {160, 80}, {200, 20})->AddComponent<Slider>();
    slider->value(0.75f);
    Draw();
    const Pixel accent{66, 150, 250};
    // The check box's corner, clear of the tick.
    EXPECT_TRUE(At(28, 210).Near(accent.r, accent.g, accent.b, 6)) << At(28, 210);
    EXPECT_GT(At(108, 210).r, 200);  // off: a white box
    // The slider runs from x = 60 to 260, so a value of 0.75 fills it to about 60 + 150 = 210: x =
    // 100 is in the filled part and 245 beyond it.
    EXPECT_TRUE(At(100, 80).Near(accent.r, accent.g, accent.b, 6)) << At(100, 80);
    EXPECT_FALSE(At(245, 80).Near(accent.r, accent.g, accent.b, 30)) << At(245, 80);
}

// Each canvas is laid out again and its vertices sent again only in a frame after something
// it shows changed; the change shows in that frame, and a canvas beside it keeps its list.
TEST_F(SdlGlSceneFrameTest, ACanvasIsLaidOutAgainOnlyWhenWhatItShowsChanged) {
    GameObject* canvas = MakeCanvas(1);
    Image* box = Picture(canvas, {160, 120}, {100, 100}, {1, 0, 0, 1});
    auto* label = Element(canvas, {160, 200}, {300, 40})->AddComponent<Text>();
    label->fontSize(24);
    label->text("Coins 400");
    label->color({1, 1, 1, 1});
    Picture(MakeCanvas(0), {40, 40}, {40, 40}, {0, 1, 0, 1});
    Draw();
    // The first frame has to build and upload both canvases; later counts are for one frame each,
    // not running totals.
    EXPECT_EQ(front.ui().rebuilt(), 2);
    EXPECT_EQ(front.layer().retainedUploads(), 2);
    const auto labelPixels = [this] {
        return Count([](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    };
    const int before = labelPixels();
    // The changes add up from case to case and the checks after the loop rely on the last state,
    // so their order matters. The cases without a change show that a rebuilt canvas settles again.
    const struct {
        const char* change;
        std::function<void()> apply;
        int rebuilt;
    } cases[] = {
        {"nothing", [] {}, 0},
        {"the image's colour",
         [&] {
             box->color = {0, 0, 1, 1};
         },
         1},
        {"the text", [&] { label->text("Coins 4000000"); }, 1},
        {"the element's place",
         [&] {
             box->gameObject().GetComponent<RectTransform>()->Place({0, 0}, {200, 120}, {100, 100});
         },
         1},
        {"nothing again", [] {}, 0},
    };
    for (const auto& c : cases) {
        c.apply();
        Draw();
        EXPECT_EQ(front.ui().rebuilt(), c.rebuilt) << c.change;
        EXPECT_EQ(front.layer().retainedUploads(), c.rebuilt) << c.change;
        // Kept or not, both canvases are on the screen.
        EXPECT_TRUE(At(40, 40).Near(0, 255, 0)) << c.change << " " << At(40, 40);
    }
    // The box moved from x 110 to 210 over to 150 to 250, so x = 240 is covered only in the new
    // place and 115 only in the old.
    EXPECT_TRUE(At(240, 120).Near(0, 0, 255)) << At(240, 120);
    EXPECT_FALSE(At(115, 120).Near(0, 0, 255, 60)) << "the box moved right";
    EXPECT_GT(labelPixels(), before) << "the longer text shows";
    canvas->GetComponent<Canvas>()->enabled(false);
    Draw();
    EXPECT_FALSE(At(240, 120).Near(0, 0, 255, 60)) << "a switched-off canvas is not drawn";
}
