#include <gtest/gtest.h>

#include <set>

#include "platform/device/Color.h"
#include "platform/device/Guid.h"
#include "platform/device/NumberText.h"
#include "platform/device/Random.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemInfo.h"

using namespace platform;

TEST(NumberText, InvariantShortestForms) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},      {0.1f, "0.1"},        {1.5f, "1.5"}, {-2.25f, "-2.25"},
        {1e-5f, "1E-05"}, {123456.f, "123456"}, {0.0f, "0"},   {3.4028235e38f, "3.4028235E+38"}};
    for (const auto& c : cases) EXPECT_EQ(FloatToString(c.value), c.text) << c.value;
    EXPECT_EQ(DoubleToString(0.1), "0.1");
    EXPECT_EQ(FloatToString(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<float> a;
    for (int i = 0; i < 8; ++i) a.push_back(Random::value());
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::value(), a[i]);
    for (int i = 0; i < 1000; ++i) {
        const int r = Random::Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        const float f = Random::value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Guid, FreshGuidsAreVersionFourAndParseBack) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const Guid g = Guid::NewGuid();
        const std::string text = g.ToString();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4');
        EXPECT_EQ(Guid::Parse(text), g);
        EXPECT_EQ(Guid::Parse(g.ToString("B")), g);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
    Guid out;
    EXPECT_FALSE(Guid::TryParse("not-a-guid", out));
}

TEST(SystemInfo, LanguageAndMemoryReadings) {
    EXPECT_EQ(LanguageFromLocale("ru_RU.UTF-8"), SystemLanguage::Russian);
    EXPECT_EQ(LanguageFromLocale("en_US"), SystemLanguage::English);
    EXPECT_EQ(LanguageFromLocale("C"), SystemLanguage::English);
    EXPECT_EQ(LanguageFromLocale("xx_YY"), SystemLanguage::Unknown);
    EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes("MemTotal:       16384000 kB\nMemFree: 1 kB\n"),
              16000);
    EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes("garbage"), 0);
    SystemInfo::systemMemorySize(2048);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);
}

TEST(Screen, OrientationFollowsTheSizeUntilSet) {
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::orientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    Screen::sleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}

TEST(Color, ByteAndFloatConversions) {
    const Color c(Color32(255, 0, 51, 255));
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_EQ(Color32(Color(1.5f, -1.0f, 0.2f, 1.0f)), Color32(255, 0, 51, 255));
}
