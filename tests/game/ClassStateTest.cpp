// Class-wide state of every layer is forgotten by the one registry the headless test base runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/core/ContentManager.h"
#include "game/core/StaticData.h"
#include "game/drone/UpgradePrices.h"
#include "game/garage/DroneId.h"
#include "platform/base/ClassState.h"
#include "platform/core/Time.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// One row pairs a write to a class-wide value with a check that the value is back where a new
// process has it; name labels the row when the check fails.
struct StateCase {
    const char* name;
    std::function<void()> change;
    std::function<bool()> asInAFreshProcess;
};

class ClassStateTest : public platform::HeadlessEngineTest {};

TEST_F(ClassStateTest, ResetAllBringsEveryLayersStateBackToAFreshProcess) {
    // Each change writes a value that differs from the fresh one, for example 3 against 0
    // deliveries, so a reset that did nothing would fail. Fresh for the first-run answer means an
    // empty optional, not true.
    const StateCase cases[] = {
        {"engine clock", [] { platform::Time::timeScale(0); },
         [] { return platform::Time::timeScale() == 1; }},
        {"delivery counter", [] { Dron::StaticData::SetDeliversBeforeAds(3); },
         [] { return Dron::StaticData::DeliversBeforeAds() == 0; }},
        {"chosen model", [] { Dron::CurrentDronParam::Mark = Dron::DroneMark::Lambogrini; },
         [] { return Dron::CurrentDronParam::Mark == Dron::DroneMark::Default; }},
        {"first-run answer", [] { Dron::ContentManager::isFirstRun = false; },
         [] { return !Dron::ContentManager::isFirstRun.has_value(); }},
        {"upgrade prices", [] { DronData::UpgradePrices::colorUpgrade = 1; },
         [] { return DronData::UpgradePrices::colorUpgrade == 300; }},
    };
    // The changes are made together before the single reset, so one ResetAll call has to undo them
    // all.
    for (const StateCase& c : cases) c.change();
    platform::ClassState::ResetAll();
    for (const StateCase& c : cases) EXPECT_TRUE(c.asInAFreshProcess()) << c.name;
    // Each state registers once: a reset listed twice would run, and cost, twice.
    std::vector<std::string> names = platform::ClassState::Names();
    // adjacent_find compares neighbours only, so the names must be sorted for a repeated one to be
    // found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
