// The social profile formatter: birthdays in each network's form, the age, and the JSON line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/base/DateTime.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/policy/RovaSocialAPI.h"
#include "tests/sdk/events/EventsFixture.h"

namespace RovaEvents::testing {
namespace {

// A case with an empty birthday is one that must be refused. The age is only a yes or no, because
// its value depends on the day the test runs.
struct BirthdayCase {
    const char* network;
    const char* text;
    const char* birthday;
    bool hasAge;
};

void PrintTo(const BirthdayCase& c, std::ostream* os) {
    *os << c.network << " " << c.text;
}

class EventsBirthday : public ::testing::TestWithParam<BirthdayCase> {};

TEST_P(EventsBirthday, ABirthdayIsStoredAsYearMonthDay) {
    const BirthdayCase& c = GetParam();
    FB fb;
    VK vk;
    // The casts give both branches the same type, the shared base; FB and VK are different classes
    // and could not otherwise meet in one conditional.
    RovaSocialAPI& profile = std::string(c.network) == "FB" ? static_cast<RovaSocialAPI&>(fb)
                                                            : static_cast<RovaSocialAPI&>(vk);
    profile.SetBirthday(c.text);
    EXPECT_EQ(profile.birthday, c.birthday) << c.text;
    EXPECT_EQ(!profile.age.empty(), c.hasAge) << c.text;
}

// FB reads month/day/year and VK day.month.year, so "7/4/1990" and "4.7.1990" are the same day.
// Only FB accepts a date without a year: it is stored with 0000 and gives no age, and 02/29 passes
// there. Single digits are padded and a doubled slash is tolerated, while impossible dates such as
// 02/30/1990 and the other network's separator leave the birthday empty.
INSTANTIATE_TEST_SUITE_P(Forms, EventsBirthday,
                         ::testing::Values(BirthdayCase{"FB", "07/04/1990", "1990:07:04", true},
                                           BirthdayCase{"FB", "7/4/1990", "1990:07:04", true},
                                           BirthdayCase{"FB", "07//04/1990", "1990:07:04", true},
                                           BirthdayCase{"FB", "07/04", "0000:07:04", false},
                                           BirthdayCase{"FB", "02/29", "0000:02:29", false},
                                           BirthdayCase{"FB", "13/40/1990", "", false},
                                           BirthdayCase{"FB", "02/30/1990", "", false},
                                           BirthdayCase{"FB", "07/xx/1990", "", false},
                                           BirthdayCase{"FB", "1990", "", false},
                                           BirthdayCase{"FB", "", "", false},
                                           BirthdayCase{"VK", "4.7.1990", "1990:07:04", true},
                                           BirthdayCase{"VK", "04.07", "", false},
                                           BirthdayCase{"VK", "4/7/1990", "", false}));

TEST(EventsSocialAPI, TheAgeIsTheWholeNumberOfYearsSinceTheBirthday) {
    const platform::DateTime now = platform::DateTime::Now();
    // The day is capped at 28 so that the date exists ten years back, even when today is 29
    // February. Taking two more days off puts the birthday safely in the past: on 31 March it
    // falls on 26 March ten years earlier, so the age is 10.
    const platform::DateTime tenYearsAndADayAgo =
        platform::DateTime(now.Year() - 10, now.Month(), std::min(now.Day(), 28)) -
        platform::TimeSpan::FromDays(2);
    FB fb;
    fb.SetBirthday(tenYearsAndADayAgo.ToString("MM/dd/yyyy"));
    EXPECT_EQ(fb.age, "10");
    VK vk;
    vk.SetBirthday(tenYearsAndADayAgo.ToString("dd.MM.yyyy"));
    EXPECT_EQ(vk.age, "10");
    // The same day written in two forms must end up as the same stored text.
    EXPECT_EQ(vk.birthday, fb.birthday);
}

TEST_F(EventsTest, AFinishedProfileIsLoggedAsJsonAndSwitchesTheBridgeLinesOn) {
    FB fb;
    // Setters return the profile, so they can be chained. The null marital status must come out as
    // an empty string, and the birthday without a year leaves the age empty as well.
    fb.SetBirthday("07/04").SetGender("male").SetMaritalStatus(nullptr).ConfigureFinished();
    EXPECT_TRUE(LoggedExactly(platform::LogType::Log,
                              R"(RovaEvents: json social: {"age":"", "birthday":"0000:07:04",)"
                              R"( "gender":"male", "marital_status":""})"));
    EXPECT_TRUE(NativeBridge::GetDebugMode());
    // Either outcome is accepted for the record: no bridge call at all, or DebugMode(true) as the
    // last one. The flag checked above is the firm condition.
    EXPECT_TRUE(Calls().empty() || Calls().back() == "DebugMode(true)");
}

}  // namespace
}  // namespace RovaEvents::testing
