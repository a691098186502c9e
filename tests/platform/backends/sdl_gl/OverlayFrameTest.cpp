/*
 * Drives a complete front end through its window: an immediate-mode button, a saved screenshot, a
 * resize and the fullscreen key. Input goes in as hand-made SDL events or through the pump, then
 * Step or Present moves the front end on, and the tests read back pixels, a file or window state.
 * Mouse events handed over between two steps take effect in the next one.
 */
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FrameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GUI.h"
#include "platform/gui/Texture2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;
using SdlGlFrameTest = sdl_gl_test::FrameTest;
using sdl_gl_test::Pixel;

namespace {

class Overlay : public Component {
  public:
    int clicks = 0;
    void OnGUI() override {
        if (GUI::Button(Rect(10, 10, 100, 40), "Press")) clicks++;
    }
};

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace

TEST_F(SdlGlFrameTest, OverlayButtonsAreDrawnAndAnswerClicks) {
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    Step();
    Draw();
    // (60, 30) is the middle of the button, which spans 10 to 110 across and 10 to 50 down; (200,
    // 150) lies clear of it.
    const Pixel inside = AtTop(60, 30), outside = AtTop(200, 150);
    EXPECT_NE(inside.r, outside.r) << inside << " " << outside;
    front.input().Handle(Mouse(SDL_MOUSEBUTTONDOWN, 60, 30));
    front.input().Handle(Mouse(SDL_MOUSEBUTTONUP, 60, 30));
    Step();
    EXPECT_EQ(overlay->clicks, 1);
    // A step without new input must not count the same click again.
    Step();
    EXPECT_EQ(overlay->clicks, 1);
}

TEST_F(SdlGlFrameTest, AScreenshotSavesThePresentedFrame) {
    GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor({0, 1, 0, 1});
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("sdl_gl_shot_" + std::to_string(getpid()) + ".png"))
                                 .string();
    front.RequestScreenshot(path);
    front.Present();
    ASSERT_TRUE(front.screenshotTaken()) << front.screenshotError();
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    // Starting at 1 by 1 shows that the size checked below comes from the file.
    Texture2D image(1, 1);
    ASSERT_TRUE(image.LoadImage(bytes));
    EXPECT_EQ(image.width(), kWidth);
    EXPECT_EQ(image.height(), kHeight);
    const Color c = image.GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(c.g, 1.0f, 0.01f);
    EXPECT_NEAR(c.r, 0.0f, 0.01f);

    // A failed save has to clear the success flag left by the one before.
    front.RequestScreenshot("/nonexistent-folder/shot.png");
    front.Present();
    EXPECT_FALSE(front.screenshotTaken());
    EXPECT_FALSE(front.screenshotError().empty());
}

TEST_F(SdlGlFrameTest, ResizingTheWindowResizesTheScreen) {
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    SDL_SetWindowSize(front.window().handle(), 400, 300);
    // The window system may answer a resize late, so this pumps for up to 200 rounds of 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && Screen::width() != 400; ++i) {
        front.Pump();
        SDL_Delay(10);
    }
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
}

TEST_F(SdlGlFrameTest, F11TogglesFullscreen) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    front.input().Handle(key);
    EXPECT_TRUE(front.window().fullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(front.window().handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    front.input().Handle(key);
    EXPECT_FALSE(front.window().fullscreen());
}
