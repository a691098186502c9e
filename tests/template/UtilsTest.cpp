/*
 * Tests the levelled log helpers, the folding of angles, the scrollbar notification and the string
 * event. A levelled message is written when its level is at or below Utils::DebugLevel. That
 * threshold is static and shared, so tests that change it use the fixture, which resets it before
 * and after each one.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Scrollbar.h"
#include "template/utils/SetStringEvent.h"
#include "template/utils/Utils.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using platform::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using UtilsTest = TemplateTest;

TEST_F(UtilsTest, TracesAreSuppressedUntilTheThresholdIsRaised) {
    EXPECT_EQ(Utils::DebugLevel, 16);
    // LogEvent is level 17, one above the default threshold of 16, so raising it by one lets the
    // same message through.
    Utils::PrintSimpleMessage("routine", Utils::LogEvent);
    EXPECT_THAT(Lines(LogType::Log), IsEmpty());
    Utils::DebugLevel = 17;
    Utils::PrintSimpleMessage("routine", Utils::LogEvent);
    EXPECT_THAT(Lines(LogType::Log), ElementsAre("log(17): routine"));
}

TEST_F(UtilsTest, LevelsAtOrBelowTheThresholdAreWritten) {
    Utils::PrintSimpleMessage("notable", Utils::ImportantEvent);
    Utils::PrintWarningMessage("panel setup", Utils::PanelWarning);
    Utils::PrintWarningMessage("too chatty", Utils::LogEvent);
    EXPECT_THAT(Lines(LogType::Log), ElementsAre("log(16): notable"));
    EXPECT_THAT(Lines(LogType::Warning), ElementsAre("LogWarning(15): panel setup"));
}

TEST_F(UtilsTest, ErrorsAreWrittenWhateverTheThreshold) {
    // Even CriticalError lies above -1, so the levelled call is dropped, while PrintErrorMessage
    // checks no level.
    Utils::DebugLevel = -1;
    Utils::PrintErrorMessage("broken");
    Utils::PrintSimpleMessage("critical", Utils::CriticalError);
    EXPECT_THAT(Lines(LogType::Error), ElementsAre("broken"));
    EXPECT_THAT(Lines(LogType::Log), IsEmpty());
}

TEST(NormalEuler, FoldsAnglesFrom180UpToNegative) {
    struct Case {
        float in, out;
    };
    // From 180 up, 360 is subtracted: 270 becomes -90 and 180 itself becomes -180. Smaller angles
    // such as 179 pass unchanged.
    for (Case c :
         {Case{270, -90}, Case{179, 179}, Case{180, -180}, Case{0, 0}, Case{359.5f, -0.5f}})
        EXPECT_FLOAT_EQ(Utils::NormalEuler(c.in), c.out) << c.in;
}

TEST_F(UtilsTest, TouchScrollNotifiesWithoutMovingTheScrollbar) {
    auto* bar = platform::GameObject::Create("bar")->AddComponent<platform::Scrollbar>();
    // Sets a start value different from 0.7, so that a moved bar would be noticed.
    bar->SetValueWithoutNotify(0.2f);
    std::vector<float> got;
    bar->onValueChanged.Subscribe([&](float v) { got.push_back(v); });
    Utils::TouchScroll(bar, 0.7f);
    EXPECT_THAT(got, ElementsAre(0.7f));
    EXPECT_FLOAT_EQ(bar->value(), 0.2f);
    Utils::TouchScroll(nullptr, 0.5f);  // no scrollbar, nothing to notify
}

TEST(SetStringEvent, PassesTheTextToEveryHandler) {
    SetStringEvent event;
    std::vector<std::string> got;
    event.Subscribe([&](const std::string& s) { got.push_back("a:" + s); });
    event.Subscribe([&](const std::string& s) { got.push_back("b:" + s); });
    event.Invoke("hello");
    // Handlers run in the order in which they subscribed.
    EXPECT_THAT(got, ElementsAre("a:hello", "b:hello"));
}

}  // namespace
}  // namespace Template
