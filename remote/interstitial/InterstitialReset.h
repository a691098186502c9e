#pragma once
// One call that puts every class-wide state of the offer windows back to a fresh process.
namespace GameDev::InterstitialManager {

// The hub's listeners, the cooldown, the manager and container singletons, the pending mark,
// the block signals, the loaded MarkData and the configuration flags (in-process tests).
void ResetAll();

}  // namespace GameDev::InterstitialManager
