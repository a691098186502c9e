#pragma once
// The registry of process-wide (class-wide) state: each holder registers its reset beside the
// state it resets, and ResetAll undoes every one, so a test base or a benchmark run forgets all
// of it without listing what there is.
#include <string>
#include <vector>

namespace platform {

class ClassState {
  public:
    using ResetFn = void (*)();
    // Adds a reset under a name (for Names); true, so that it can initialise a constant at
    // namespace scope in the holder's own source file.
    static bool Register(const char* name, ResetFn reset);
    // Runs every registered reset, in the order they were registered.
    static void ResetAll();
    // The names registered, in that order.
    static std::vector<std::string> Names();
};

}  // namespace platform
