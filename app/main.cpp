// skyfare: the game. Parses the command line and runs the game loop.
#include <iostream>

#include "app/GameLoop.h"
#include "app/Options.h"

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
