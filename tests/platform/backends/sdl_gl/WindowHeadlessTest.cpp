/*
 * Opens a window with no display to reach and expects a readable error instead of a crash. Open
 * returns the reason as text, empty on success, and the closed front end must still tolerate Pump
 * and Present.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backends/sdl_gl/DesktopFrontEnd.h"
#include "platform/backends/sdl_gl/Window.h"

using namespace platform;

TEST(SdlGlWindow, WithoutADisplayOpeningFailsWithAReason) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Window window;
    const std::string why = window.Open(WindowOptions());
    EXPECT_NE(why.find("display"), std::string::npos) << why;
    EXPECT_FALSE(window.isOpen());

    DesktopFrontEnd front;
    EXPECT_FALSE(front.Open(WindowOptions()).empty());
    EXPECT_FALSE(front.Pump());
    front.Present();  // harmless without a window
}
