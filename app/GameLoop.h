#pragma once
// Runs the game with the options of the command line; returns the process exit code.
#include <cstdint>

#include "app/Options.h"

namespace app {

int RunGame(const Options& options);
// The state line of --print-state for the running game, with the deliveries of this run.
std::string StateLine(int deliveries);
// One line of the headless demo: simulated time, coins, deliveries, waiting groups, drone.
std::string DemoLine(std::int64_t frames, int deliveries);

}  // namespace app
