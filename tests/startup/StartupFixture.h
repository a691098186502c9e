#pragma once
// Headless engine for the start-up manager: a manual clock, the log captured, the three
// configuration files and the content's plug-in list in a temporary asset folder, the settings
// store in memory, the start scene at build index 0 and a game scene at 1, and both SDKs on
// their mock bridges (no Java VM).
#include <functional>
#include <string>
#include <vector>

#include "startup/CustomResourcesManager.h"
#include "tests/support/ConfigFiles.h"
#include "tests/support/HeadlessEngine.h"

namespace CustomCode::testing {

class StartupTest : public platform::HeadlessEngineTest {
  protected:
    static constexpr const char* kGameScene = "StartGame";

    // Class-wide state of the manager and every plug-in starts as in a new process.
    StartupTest();
    void SetUp() override;
    void TearDown() override;

    // Writes the configuration files and the plug-in list; SetUp calls it with the fields below,
    // a test that changes them calls it again before adding a manager.
    void WriteAssets();
    // A manager on a new object of the start scene, its settings set by `settings` before it
    // wakes, as the scene's data sets them.
    CustomResourcesManager* AddManager(
        const std::function<void(CustomResourcesManager&)>& settings = {});
    // A manager that has run its start-up.
    CustomResourcesManager* StartManager(
        const std::function<void(CustomResourcesManager&)>& settings = {});
    std::string ActiveScene() const;
    // Names of the live root objects, in creation order.
    std::vector<std::string> Objects() const;

    // The content's plug-in names: one text asset each in resources/CustomCode.
    std::vector<std::string> plugins{"CustomQualitySetup", "EventManager", "RovaEvents",
                                     "RovaLoggerConsole"};
    skyfare_test::ConfigFiles files;
    std::string assetsDir;
};

}  // namespace CustomCode::testing
