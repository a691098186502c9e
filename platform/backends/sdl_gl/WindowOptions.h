#pragma once
// What the program asks of its window; free of the window library's headers.
#include <string>

namespace platform {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Off for uncapped frame rates: presenting then never waits for the display.
    bool vsync = true;
    std::string title = "Skyfare";
};

}  // namespace platform
