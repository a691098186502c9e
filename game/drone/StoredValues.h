#pragma once
// Reading the drone's saved numbers back. A save may come from an older build, a damaged disk or
// a curious player; a value outside what play can reach is brought to the nearest bound (with a
// logged line), so that no stored number can overflow a computation or stall the game.
#include <string>

namespace DronData {

// The int stored under `key`, brought into [lo, hi]; `fallback` as it is when nothing is stored.
int LoadIntInRange(const std::string& key, int fallback, int lo, int hi);
// The float stored under `key`, brought into [lo, hi]; one that is not a number gives
// `notANumber`; `fallback` as it is when nothing is stored.
float LoadFloatInRange(const std::string& key, float fallback, float lo, float hi,
                       float notANumber);

}  // namespace DronData
