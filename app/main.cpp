// skyfare: the game. Parses the command line and runs the game loop.
#include <iostream>

#include "app/GameLoop.h"
#include "app/Options.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds only: the embedded JVM keeps its memory to the end on purpose and its threads
// trip the leak checker's scan at exit, so the game runs without it (memory errors still stop it).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "skyfare: " << error << "\n" << app::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::Usage();
        return 0;
    }
    return app::RunGame(*options);
}
