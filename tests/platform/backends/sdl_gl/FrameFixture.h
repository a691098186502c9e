#pragma once
// A small window on a virtual display, its drawn frame read back, and frames stepped on a
// manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "TestDisplay.h"
#include "platform/backends/sdl_gl/DesktopFrontEnd.h"
#include "platform/backends/sdl_gl/InputPump.h"
#include "platform/backends/sdl_gl/SceneRenderer.h"
#include "platform/backends/sdl_gl/Screenshot.h"
#include "platform/backends/sdl_gl/Window.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"

namespace sdl_gl_test {

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool Near(int red, int green, int blue, int tolerance = 3) const {
        return std::abs(r - red) <= tolerance && std::abs(g - green) <= tolerance &&
               std::abs(b - blue) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& o, const Pixel& p) {
    return o << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

class FrameTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        std::string why;
        if (!EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
        platform::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        const std::string error = front.Open(options);
        if (!error.empty()) GTEST_SKIP() << error;
        platform::Time::SetClock(&clock);
    }
    void TearDown() override {
        platform::Runtime::Shutdown();
        front.Close();
        platform::Input::Reset();
        platform::Time::SetClock(nullptr);
        platform::Screen::Reset();
        platform::GUI::Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 30);
            platform::Runtime::Step();
        }
    }
    // Draws the frame and reads it back.
    void Draw() {
        front.Draw();
        pixels = platform::Screenshot::ReadPixels(kWidth, kHeight);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    }
    // The pixel at a screen point (origin bottom-left), as world-to-screen points give them.
    Pixel At(float x, float y) const { return AtTop(x, static_cast<float>(kHeight) - 1 - y); }
    // The pixel at a point with y down from the top.
    Pixel AtTop(float x, float y) const {
        const int col = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int row = std::clamp(static_cast<int>(y), 0, kHeight - 1);
        const std::size_t i = (static_cast<std::size_t>(row) * kWidth + col) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // How many pixels of the frame pass the test.
    template <typename F>
    int Count(F&& test) const {
        int n = 0;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            if (test(Pixel{pixels[i], pixels[i + 1], pixels[i + 2]})) ++n;
        return n;
    }

    platform::DesktopFrontEnd front;
    platform::ManualClock clock;
    std::vector<std::uint8_t> pixels;
};

}  // namespace sdl_gl_test
