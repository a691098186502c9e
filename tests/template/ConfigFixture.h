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
#include "tests/support/ConfigFiles.h"
#include "tests/template/TemplateFixture.h"

namespace Template {

class ConfigTest : public TemplateTest {
  protected:
    void SetUp() override {
        ResetAll();
        CaptureLog();
        assetsDir = skyfare_test::MakeTempDir("template-config");
        ASSERT_FALSE(assetsDir.empty());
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
        skyfare_test::ConfigFiles files;
        files.buildParams = buildParams;
        if (!qualitySettings.empty())
            files.projectMembers = R"("quality_settings": )" + qualitySettings + ", ";
        files.WriteTo(assetsDir);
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
