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

namespace Tallivo::testing {

std::string Describe(const EventData& data) {
    std::string out = "{";
    for (const auto& [key, value] : data) {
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

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

void AnalyticsTest::SetUp() {
    EventManager::Reset();
    RovaConfigsParser::RovaParseJsonConfig::Reset();
    CaptureLog();

    std::string pattern = ::testing::TempDir() + "analytics-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assetsDir = pattern;
    const std::filesystem::path streaming = std::filesystem::path(assetsDir) / "streaming";
    std::filesystem::create_directories(streaming);
    Write(streaming / "app_config.json",
          R"({"acs": {"main_acs_domain": "main.test", "reserve_acs_domain": "reserve.test",)"
          R"( "options": []}, "build_params": {"build_type": "test", "inner_id": "7",)"
          R"( "available_languages": ["en"]}})");
    Write(streaming / "rova_builds.txt",
          R"({"build_params": [{"bundle": "com.test", "innerID": "7", "platform": "android",)"
          R"( "language": ["en"], "unlock": false, "has_banner": false, "build_type": "test"}]})");
    Write(streaming / "rova_project.txt",
          R"({"project_info": {"available_languages": ["en"], "banner_method": "none",)"
          R"( "banner_position": {"x": "center", "y": "bottom"}, "orientation": "ll",)"
          R"( "resolutions": []}})");
    platform::Application::SetAssetsPath(assetsDir);

    NativeBridge::SetBridge(std::make_unique<RecordingBridge>(calls));
    StartClock();
}

void AnalyticsTest::TearDown() {
    HeadlessEngineTest::TearDown();
    EventManager::Reset();
    RovaConfigsParser::RovaParseJsonConfig::Reset();
    NativeBridge::SetBridge(nullptr);
    std::filesystem::remove_all(assetsDir);
}

EventManager* AnalyticsTest::AddManager() {
    return platform::GameObject::Create("Tallivo")->AddComponent<EventManager>();
}

EventManager* AnalyticsTest::StartManager() {
    EventManager* manager = AddManager();
    Frame();
    EXPECT_EQ(EventManager::Instance.get(), manager);
    return manager;
}

bool AnalyticsTest::Logged(platform::LogType type, const std::string& message) const {
    return std::any_of(logs.begin(), logs.end(), [&](const platform::LogLine& line) {
        return line.type == type && line.message == message;
    });
}

}  // namespace Tallivo::testing
