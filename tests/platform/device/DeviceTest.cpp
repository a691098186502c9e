/*
 * Checks how locale names and memory text become system readings, and how the screen derives its
 * orientation. The settings are static, so each test ends with Reset to keep its values from
 * reaching later tests.
 */
#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/device/SystemInfo.h"

using namespace platform;

TEST(SystemInfo, LanguageAndMemoryReadings) {
    EXPECT_EQ(LanguageFromLocale("ru_RU.UTF-8"), SystemLanguage::Russian);
    EXPECT_EQ(LanguageFromLocale("en_US"), SystemLanguage::English);
    EXPECT_EQ(LanguageFromLocale("C"), SystemLanguage::English);
    EXPECT_EQ(LanguageFromLocale("xx_YY"), SystemLanguage::Unknown);
    // The figure is in kB and is divided by 1024: 16384000 / 1024 = 16000.
    EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes("MemTotal:       16384000 kB\nMemFree: 1 kB\n"),
              16000);
    EXPECT_EQ(SystemInfo::ParseMemTotalMegabytes("garbage"), 0);
    SystemInfo::systemMemorySize(2048);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 2048);
    SystemInfo::Reset();
}

TEST(Screen, OrientationFollowsTheSizeUntilSet) {
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // An explicit orientation wins over the one derived from width and height.
    Screen::orientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    Screen::sleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    Screen::Reset();
}
