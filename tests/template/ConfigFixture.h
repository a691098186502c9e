#pragma once
// Template tests that read the configuration: the three files written to a temporary asset
// folder (the quality tiers and the build parameters chosen by the test), the reader reset
// around each test, and the quality settings, device facts, GUI and ads bridge put back.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/device/Screen.h"
#include "platform/device/SystemInfo.h"
#include "platform/gui/GUI.h"
#include "platform/render/QualitySettings.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "template/quality/CustomQualitySetup.h"
#include "tests/sdk/events/RecordingBridge.h"
#include "tests/template/TemplateFixture.h"

namespace Template {

class ConfigTest : public TemplateTest {
  protected:
    void SetUp() override {
        ResetAll();
        CaptureLog();
        std::string pattern = ::testing::TempDir() + "template-config-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        assetsDir = pattern;
        std::filesystem::create_directories(std::filesystem::path(assetsDir) / "streaming");
        platform::Application::SetAssetsPath(assetsDir);
        WriteFiles();
        RovaEvents::NativeBridge::SetBridge(
            std::make_unique<RovaEvents::testing::RecordingBridge>(calls, answers));
        StartClock();
    }
    void TearDown() override {
        TemplateTest::TearDown();
        RovaEvents::NativeBridge::SetBridge(nullptr);
        ResetAll();
        std::filesystem::remove_all(assetsDir);
    }

    // The "quality_settings" value of the project file (JSON), or none for no key at all.
    std::string qualitySettings = "[]";
    // The build parameters object of "rova_builds.txt".
    std::string buildParams =
        R"({"bundle": "com.test.app", "innerID": "7", "platform": "android", "language": ["en"],)"
        R"( "unlock": true, "has_banner": false, "build_type": "test"})";

    // Writes the three files from the fields above (SetUp does it once, before any frame).
    void WriteFiles() {
        const std::filesystem::path streaming = std::filesystem::path(assetsDir) / "streaming";
        Write(streaming / "app_config.json",
              R"({"acs": {"main_acs_domain": "main.test", "reserve_acs_domain": "r.test",)"
              R"( "options": []}, "build_params": {"build_type": "test", "inner_id": "7",)"
              R"( "available_languages": ["en"]}})");
        Write(streaming / "rova_builds.txt", R"({"build_params": [)" + buildParams + "]}");
        Write(streaming / "rova_project.txt",
              R"({"project_info": {"available_languages": ["en"], "banner_method": "none",)"
              R"( "banner_position": {"x": "center", "y": "bottom"}, "orientation": "ll",)" +
                  (qualitySettings.empty() ? std::string()
                                           : R"( "quality_settings": )" + qualitySettings + ",") +
                  R"( "resolutions": []}})");
    }
    // Steps frames until the reader has parsed the files.
    void WaitForConfig() {
        for (int i = 0; i < 10 && !RovaConfigsParser::RovaParseJsonConfig::isInit; ++i) Frame();
        ASSERT_TRUE(RovaConfigsParser::RovaParseJsonConfig::isInit);
    }

    std::shared_ptr<RovaEvents::testing::CallList> calls =
        std::make_shared<RovaEvents::testing::CallList>();
    std::shared_ptr<RovaEvents::testing::BridgeAnswers> answers =
        std::make_shared<RovaEvents::testing::BridgeAnswers>();
    std::string assetsDir;

  private:
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static void ResetAll() {
        RovaConfigsParser::RovaParseJsonConfig::Reset();
        CustomQualitySetup::CustomQualitySetup::Reset();
        platform::QualitySettings::Reset();
        platform::SystemInfo::Reset();
        platform::Screen::Reset();
        platform::GUI::Reset();
    }
};

}  // namespace Template
