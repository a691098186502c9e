#pragma once
// Runs the game with the options of the command line; returns the process exit code.
#include "app/Options.h"

namespace app {

int RunGame(const Options& options);

}  // namespace app
