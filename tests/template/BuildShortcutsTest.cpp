/*
 * Checks the Utils shortcuts to the build parameters and the trace that comes with an ad request.
 * The tests start from the files the fixture wrote, rewrite them where other values are needed,
 * and let the reader parse them over a few frames; without a reader the shortcuts throw. Log lines
 * and bridge calls share one list, so their order can be compared.
 */
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "template/ads/AdConfigurator.h"
#include "template/utils/NullReferenceException.h"
#include "template/utils/Utils.h"
#include "tests/template/ConfigFixture.h"

namespace Template {

namespace {

class BuildShortcutsTest : public ConfigTest {
  protected:
    void ReadConfig() {
        // Creating the reader is not enough: it parses while frames run, so the wait must follow.
        RovaConfigsParser::RovaParseJsonConfig::CreateIfMissing();
        WaitForConfig();
    }
};

}  // namespace

TEST_F(BuildShortcutsTest, ShortcutsGiveTheBuildParametersAsRead) {
    buildParams =
        R"({"bundle": "com.skyfare.city", "innerID": "7", "platform": "ios", "language": ["en"],)"
        R"( "unlock": true, "has_banner": false, "build_type": "release"})";
    // SetUp has already written the default parameters, so the files are replaced before the
    // reader exists.
    WriteFiles();
    ReadConfig();
    EXPECT_TRUE(Utils::IsUnlock());
    EXPECT_FALSE(Utils::HasBanner());
    // Bundle and platform differ from the fixture's defaults, which shows that the rewritten file
    // was read.
    EXPECT_EQ(Utils::Bundle(), "com.skyfare.city");
    EXPECT_EQ(Utils::Platform(), "ios");
    // Each call reads the reader's record again.
    RovaConfigsParser::RovaBuildParamsInside::hasBanner = true;
    EXPECT_TRUE(Utils::HasBanner());
}

TEST_F(BuildShortcutsTest, ReadingAShortcutBeforeTheConfigurationIsLoadedFails) {
    // SetUp wrote the files and ran a frame, but no reader was created.
    EXPECT_THROW(Utils::IsUnlock(), NullReferenceException);
    EXPECT_THROW(Utils::HasBanner(), NullReferenceException);
    EXPECT_THROW(Utils::Bundle(), NullReferenceException);
    EXPECT_THROW(Utils::Platform(), NullReferenceException);
    EXPECT_NO_THROW(Utils::CheckBuildParams());
}

// The trace goes out before the request, and only when the threshold lets level 16 through.
TEST_F(BuildShortcutsTest, AButtonBoundToShowAdTracesThenRequestsAnInterstitial) {
    const struct {
        int debugLevel;
        std::vector<std::string> expected;
    } cases[] = {
        {Utils::DefaultDebugLevel, {"log: log(16): show ad", "ShowInterstitial()"}},
        {15, {"ShowInterstitial()"}},
    };
    // Adds log lines to the list that the recording bridge fills.
    auto token = platform::Debug::logMessageReceived().Subscribe(
        [this](const std::string& message, const std::string&, platform::LogType) {
            calls->push_back("log: " + message);
        });
    auto* ads = platform::GameObject::Create("Ads")->AddComponent<AdConfigurator>();
    for (const auto& c : cases) {
        calls->clear();
        Utils::DebugLevel = c.debugLevel;
        ads->ShowAd();
        EXPECT_EQ(*calls, c.expected) << "at DebugLevel " << c.debugLevel;
    }
    platform::Debug::logMessageReceived().Unsubscribe(token);
}

}  // namespace Template
