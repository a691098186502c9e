/*
 * Builds the surroundings a start-up manager needs and takes them down again. SetUp writes the
 * assets, points the application at them, opens the settings store, installs mock bridges and
 * loads the start scene before the clock starts. Tests then add a manager, usually through
 * StartManager, which runs frames until the class-wide isInit flag is set.
 */
#include "tests/startup/StartupFixture.h"

#include <filesystem>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/gui/GUI.h"
#include "platform/prefs/Prefs.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/analytics/bridges/MockBridge.h"
#include "sdk/analytics/bridges/NativeBridge.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/core/logging/RovaLoggerConsole.h"
#include "sdk/events/bridges/MockBridge.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/policy/Internet.h"
#include "sdk/events/policy/PauseController.h"
#include "sdk/events/policy/Policy.h"
#include "sdk/events/policy/Sharing.h"
#include "sdk/events/units/Ad.h"
#include "template/quality/CustomQualitySetup.h"
#include "tests/startup/StartupState.h"

namespace CustomCode::testing {

StartupTest::StartupTest() = default;

void StartupTest::SetUp() {
    CaptureLog();
    assetsDir = skyfare_test::MakeTempDir("startup");
    // Stops here without a folder, because WriteAssets would otherwise build a relative path and
    // its remove_all would delete from the working directory.
    ASSERT_FALSE(assetsDir.empty());
    WriteAssets();
    platform::Application::SetAssetsPath(assetsDir);
    platform::Prefs::OpenMemory();
    RovaEvents::NativeBridge::SetBridge(std::make_unique<RovaEvents::MockBridge>());
    Tallivo::NativeBridge::SetBridge(std::make_unique<Tallivo::MockBridge>());

    using platform::SceneManager;
    SceneManager::Register("SceneCustomCode", 0, [](platform::Scene&) {});
    SceneManager::Register(kGameScene, 1, [](platform::Scene&) {});
    SceneManager::LoadScene("SceneCustomCode");
    StartClock();
}

void StartupTest::TearDown() {
    // The engine goes down first, while the bridges, the settings store and the asset folder still
    // exist.
    HeadlessEngineTest::TearDown();
    RovaEvents::NativeBridge::SetBridge(nullptr);
    Tallivo::NativeBridge::SetBridge(nullptr);
    platform::Prefs::Close();
    std::filesystem::remove_all(assetsDir);
}

void StartupTest::WriteAssets() {
    files.WriteTo(assetsDir);
    const std::filesystem::path folder =
        std::filesystem::path(assetsDir) / "resources" / CustomResourcesManager::CUSTOM_ITEM_PATH;
    // Emptied first, so that a second call leaves no file of a plug-in since taken off the list.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const std::string& name : plugins)
        skyfare_test::ConfigFiles::Write(folder / (name + ".txt"), name + "\n");
}

CustomResourcesManager* StartupTest::AddManager(
    const std::function<void(CustomResourcesManager&)>& settings) {
    platform::GameObject* object = platform::GameObject::Create("CustomResourcesManager");
    // An inactive object wakes only when switched on, after its settings are set.
    object->SetActive(false);
    auto* manager = object->AddComponent<CustomResourcesManager>();
    // Calling an empty std::function would throw, and the default argument is one.
    if (settings) settings(*manager);
    object->SetActive(true);
    return manager;
}

CustomResourcesManager* StartupTest::StartManager(
    const std::function<void(CustomResourcesManager&)>& settings) {
    CustomResourcesManager* manager = AddManager(settings);
    // Stops at the first frame that finishes start-up, or after ten. If isInit is already true, no
    // frame runs. A failed start-up is reported but the manager is still returned, so the test
    // goes on.
    for (int i = 0; i < 10 && !CustomResourcesManager::isInit; ++i) Frame();
    EXPECT_TRUE(CustomResourcesManager::isInit);
    return manager;
}

std::string StartupTest::ActiveScene() const {
    return platform::SceneManager::GetActiveScene().name();
}

std::vector<std::string> StartupTest::Objects() const {
    std::vector<std::string> names;
    // Children and destroyed objects that are still listed are left out.
    for (platform::GameObject* object : platform::GameObject::All())
        if (!object->isDestroyed() && !object->transform().parent())
            names.push_back(object->name());
    return names;
}

}  // namespace CustomCode::testing
