#pragma once
// Runs the game with the options of the command line; returns the process exit code.
#include "app/Options.h"

namespace app {

int RunGame(const Options& options);
// The state line of --print-state for the running game, with the deliveries of this run.
std::string StateLine(int deliveries);

}  // namespace app
