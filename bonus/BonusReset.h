#pragma once
// One call that puts every class-wide state of the bonuses back to a fresh process.
namespace GameDev::DailyBonusManager {

// The world clock's answer and listeners, the manager and container singletons and the
// release-date parser's flag (in-process tests).
void ResetAll();

}  // namespace GameDev::DailyBonusManager
