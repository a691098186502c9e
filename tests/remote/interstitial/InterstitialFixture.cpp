/*
 * Builds a separate world for each interstitial test and tears it down afterwards. SetUp resets
 * the static state, opens settings in memory, points the engine at a new temporary folder and
 * writes default assets there. A subscription then collects the ids of shown windows for the tests
 * to compare. Tests may overwrite the assets with the Write helpers, which must happen before the
 * component that reads them wakes.
 */
#include "tests/remote/interstitial/InterstitialFixture.h"

#include <stdlib.h>

#include <fstream>

#include "platform/core/Application.h"
#include "platform/prefs/Prefs.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialReset.h"
#include "remote/interstitial/MarkData.h"
#include "sdk/analytics/EventManager.h"
#include "startup/CustomResourcesManager.h"

namespace GameDev::InterstitialManager {

namespace fs = std::filesystem;

namespace {
// Creates the parent folders first, because an output stream does not create them. Opening
// truncates, so a second write replaces the defaults from SetUp.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}
}  // namespace

void InterstitialTest::SetUp() {
    HeadlessEngineTest::SetUp();
    ResetAll();
    CustomCode::CustomResourcesManager::Reset();
    GCCconfigsHandler::Reset();
    Tallivo::EventManager::Reset();
    platform::Prefs::OpenMemory();

    // mkdtemp replaces the X characters in place, so the pattern has to be a mutable string and
    // holds the real folder name afterwards.
    std::string pattern = ::testing::TempDir() + "interstitial-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work_ = pattern;
    platform::Application::SetAssetsPath((work_ / "assets").string());
    WriteMarkData(R"({"InterstitialKeys": [{"key": "on", "isShowing": true},)"
                  R"( {"key": "off", "isShowing": false}]})");
    WriteShippedOffers(R"({"version": "shipped", "config": {}})");

    InterstitialEventManager::onActivateInterstitialWindow.Subscribe(
        [this](InterstitialWindow* window, bool status) {
            // A deactivation (status false) or a null window leaves the list untouched.
            if (status && window) shown.push_back(window->id);
        });
}

void InterstitialTest::TearDown() {
    HeadlessEngineTest::TearDown();
    ResetAll();
    platform::Prefs::Close();
    fs::remove_all(work_);
}

void InterstitialTest::WriteMarkData(const std::string& text) {
    Write(work_ / "assets" / "resources" / (std::string(MarkData::PATH) + ".json"), text);
}

void InterstitialTest::WriteShippedOffers(const std::string& offers) {
    // The argument is pasted in as raw JSON: {"version": "7"} becomes {"offers": {"version":
    // "7"}}.
    WriteShipped(R"({"offers": )" + offers + "}");
}

void InterstitialTest::WriteShipped(const std::string& document) {
    Write(work_ / "assets" / "streaming" / GCCconfigsHandler::DEFAULT_FILE, document);
}

InterstitialWindowPtr InterstitialTest::Window(const std::string& id) {
    return std::make_shared<InterstitialWindow>(
        id, platform::Prefab(id, [](platform::Transform* parent) {
            return platform::GameObject::Create("window", parent);
        }));
}

InterstitialDataPtr InterstitialTest::Data(const std::string& id, int interval) {
    return std::make_shared<InterstitialData>(id, interval, Window(id));
}

platform::GameObject* InterstitialTest::Inactive(const std::string& name) {
    platform::GameObject* obj = platform::GameObject::Create(name);
    obj->SetActive(false);
    return obj;
}

void InterstitialTest::Activate(platform::GameObject* obj) {
    obj->SetActive(true);
    Frame();
}

InterstitialManager* InterstitialTest::StartManager(std::vector<InterstitialDataPtr> known,
                                                    AcsInfoManager** acsOut) {
    platform::GameObject* host = Inactive("Interstitial");
    auto* acs = host->AddComponent<AcsInfoManager>();
    // Both fields are set while the host is inactive, since activation runs the code that reads
    // them.
    acs->local = true;
    acs->interstitialData = std::move(known);
    auto* manager = host->AddComponent<InterstitialManager>();
    Activate(host);
    if (acsOut) *acsOut = acs;
    return manager;
}

}  // namespace GameDev::InterstitialManager
