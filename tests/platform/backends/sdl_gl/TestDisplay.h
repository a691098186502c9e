#pragma once
// A display for window tests: a private virtual X server started for the test process when the
// machine has one (else the session's own display), with Mesa's software renderer.
#include <string>

namespace sdl_gl_test {

// Makes sure DISPLAY names a usable X server; false with the reason when there is none.
bool EnsureDisplay(std::string& why);

}  // namespace sdl_gl_test
