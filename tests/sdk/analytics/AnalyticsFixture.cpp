/*
 * Gives each analytics test a freshly reset SDK and a bridge that turns calls into text. SetUp
 * clears the static state, points the application at temporary configuration files and installs
 * the bridge; a test then adds a manager and steps frames. The bridge and the fixture share one
 * call list, and tests compare its entries literally, so changing a format here breaks their
 * expectations.
 */
#include "tests/sdk/analytics/AnalyticsFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/base/NumberText.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "sdk/analytics/bridges/NativeBridge.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "tests/support/ConfigFiles.h"

namespace Tallivo::testing {

std::string Describe(const EventData& data) {
    std::string out = "{";
    for (const auto& [key, value] : data) {
        // The text starts as "{", so a length above 1 means a pair is already written: two pairs
        // give "{a=1, b=2}" and none gives "{}".
        if (out.size() > 1) out += ", ";
        out += key + "=" + value;
    }
    return out + "}";
}

void RecordingBridge::DebugMode(bool value) {
    debugMode_ = value;
    Note(std::string("DebugMode(") + (value ? "true" : "false") + ")");
}

void RecordingBridge::TLlogRevenue(const std::string& productID, float price, int quantity) {
    Note("TLlogRevenue(" + productID + ", " + platform::FloatToString(price) + ", " +
         std::to_string(quantity) + ")");
}

void RecordingBridge::TLlogRevenueWithData(const std::string& productID, float price, int quantity,
                                           const std::string& type, const std::string& receipt,
                                           const std::string& data) {
    Note("TLlogRevenueWithData(" + productID + ", " + platform::FloatToString(price) + ", " +
         std::to_string(quantity) + ", " + type + ", " + receipt + ", " + data + ")");
}

void RecordingBridge::AddValue(float value, const std::string& property) {
    Note("AddValue(" + platform::FloatToString(value) + ", " + property + ")");
}

void AnalyticsTest::SetUp() {
    // Both classes keep static state that outlives a test, so it is cleared before anything new is
    // set up.
    EventManager::Reset();
    RovaConfigsParser::RovaParseJsonConfig::Reset();
    CaptureLog();

    assetsDir = skyfare_test::MakeTempDir("analytics");
    ASSERT_FALSE(assetsDir.empty());
    skyfare_test::ConfigFiles().WriteTo(assetsDir);
    platform::Application::SetAssetsPath(assetsDir);

    NativeBridge::SetBridge(std::make_unique<RecordingBridge>(calls));
    StartClock();
}

void AnalyticsTest::TearDown() {
    // The engine goes down while the recording bridge is still installed, and the folder is
    // removed last.
    HeadlessEngineTest::TearDown();
    NativeBridge::SetBridge(nullptr);
    std::filesystem::remove_all(assetsDir);
}

EventManager* AnalyticsTest::AddManager() {
    return platform::GameObject::Create("Tallivo")->AddComponent<EventManager>();
}

EventManager* AnalyticsTest::StartManager() {
    EventManager* manager = AddManager();
    Frame();
    // EXPECT is used because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(EventManager::Instance.get(), manager);
    return manager;
}

bool AnalyticsTest::Logged(platform::LogType type, const std::string& message) const {
    return std::any_of(logs.begin(), logs.end(), [&](const platform::LogLine& line) {
        return line.type == type && line.message == message;
    });
}

}  // namespace Tallivo::testing
