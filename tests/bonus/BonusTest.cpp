// Periodic and dated bonuses on the service's time, stepped on the manual clock: when they pay,
// what they save, what a relaunch keeps, their views and the release dates from the remote
// configuration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bonus/AcsBonusDateParser.h"
#include "bonus/handlers/BonusHandlerContainers.h"
#include "bonus/handlers/ConsumableBonusHandler.h"
#include "bonus/handlers/DatedBonusHandler.h"
#include "bonus/items/ConsumableBonusItem.h"
#include "bonus/items/DatedBonusItem.h"
#include "bonus/time/DateTimePrefs.h"
#include "bonus/views/BonusTexts.h"
#include "bonus/views/BonusViews.h"
#include "platform/json/JsonNode.h"
#include "platform/ui/Text.h"
#include "tests/bonus/BonusFixture.h"

namespace {

namespace DB = GameDev::DailyBonusManager;
using platform::DateTime;
using platform::DateTimeKind;
using platform::GameObject;
using platform::LogType;
using platform::TimeSpan;

// Parts left out are zero and the milliseconds are fixed at 0, so Utc(2030, 3, 10) is midnight at
// the start of 10 March.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

// The totals paid and granted belong to the fixture, not to a launch, so they carry on across
// Relaunch. That is how a test tells a second payment from none: paid goes from 100 to 200, or
// stays at 100. The pointers daily and gift follow the latest call of Daily or Gift.
class Bonuses : public skyfare_test::BonusFixture {
  protected:
    // A daily bonus of 100 coins and the handler that pays it, counting the payments.
    DB::ConsumableBonusHandler* Daily(DB::RequestHandleType type = DB::RequestHandleType::Dynamic) {
        daily = std::make_shared<DB::ConsumableBonusItem>();
        daily->reward = std::make_shared<DB::BonusReward>();
        // The id is part of the key under which the next release is saved, so SavedRelease must be
        // changed along with it.
        daily->reward->id = "daily_coins";
        daily->reward->amount = 100;
        daily->bonusDuration = {DB::TimePeriod::Days, 1};
        daily->reward->onDeliver.Subscribe([this](const DB::BonusReward& r) { paid += r.amount; });
        GameObject* go = GameObject::Create("Daily");
        // The object stays inactive until the item and the request type are set, so the handler
        // does not go active without a bonus.
        go->SetActive(false);
        auto* handler = go->AddComponent<DB::ConsumableBonusHandler>();
        handler->consumableBonus = daily;
        handler->requestHandleType = type;
        go->SetActive(true);
        return handler;
    }
    // A dated gift of 250 coins on the content's date, and its handler.
    DB::DatedBonusHandler* Gift(const std::string& date, const std::string& id = "gift_coins") {
        // A new item is made per call, so a test that calls this again after Relaunch carries over
        // nothing held in memory, just what the preferences kept.
        gift = std::make_shared<DB::DatedBonusItem>();
        gift->reward = std::make_shared<DB::BonusReward>();
        gift->reward->id = id;
        gift->reward->amount = 250;
        gift->releaseDateString = date;
        gift->reward->onDeliver.Subscribe(
            [this](const DB::BonusReward& r) { granted += r.amount; });
        GameObject* go = GameObject::Create("Gift");
        go->SetActive(false);
        auto* handler = go->AddComponent<DB::DatedBonusHandler>();
        handler->datedBonus = gift;
        go->SetActive(true);
        return handler;
    }
    DateTime SavedRelease() {
        // Without a saved date this gives the minimum date, which is far outside the 24-hour
        // checks and so cannot pass for a real release.
        return DateTimePrefs::GetDateTime("StartDatedaily_coins", DateTime::MinValue());
    }

    std::shared_ptr<DB::ConsumableBonusItem> daily;
    std::shared_ptr<DB::DatedBonusItem> gift;
    int paid = 0;
    int granted = 0;
};

TEST_F(Bonuses, ADailyBonusWaitsForTheClockPaysOnceAndIsDueAgainADayLater) {
    Daily();
    Frames(5);
    EXPECT_EQ(paid, 0) << "no world-clock answer, no bonus";

    const DateTime served = Utc(2030, 3, 10, 8, 30);
    AnsweredClock(served);
    EXPECT_EQ(paid, 100);
    const DateTime next = SavedRelease();
    // The tolerance of 0.01 hours is 36 seconds, which leaves room for the frames run while the
    // clock is being answered.
    EXPECT_NEAR((next - served).TotalHours(), 24.0, 0.01);
    EXPECT_GT(daily->remainingTime, TimeSpan(23, 59, 0));

    // Half a day on: nothing; a day on: paid again, and the next release a day after that.
    Frame(12 * 3600);
    // The short frame after the long step gives the handler a further update at the moved time, so
    // an unchanged total means not due rather than not yet looked at.
    Frame();
    EXPECT_EQ(paid, 100);
    // The two half days add up to 24 hours and the short frames take the time just past the
    // release, so the total goes from 100 to 200.
    Frame(12 * 3600);
    Frame();
    EXPECT_EQ(paid, 200);
    EXPECT_NEAR((SavedRelease() - next).TotalHours(), 24.0, 0.01);
}

TEST_F(Bonuses, ARelaunchBeforeTheReleasePaysNothingAndOneAfterAShiftedClockPays) {
    Daily();
    const DateTime served = Utc(2030, 3, 10, 8, 30);
    AnsweredClock(served);
    // The rest of the test needs this first payment, since it is what saves the release date that
    // the relaunches read.
    ASSERT_EQ(paid, 100);

    // An hour later by the service's clock: not yet due.
    Relaunch();
    Daily();
    // With three arguments TimeSpan takes hours, minutes and seconds, so this is one hour; the
    // four-argument form further down starts with days.
    AnsweredClock(served + TimeSpan(1, 0, 0));
    EXPECT_EQ(paid, 100);

    // The service's clock three days on: paid once, next release a day after that check.
    Relaunch();
    Daily(DB::RequestHandleType::Static);
    const DateTime later = served + TimeSpan(3, 0, 0, 0);
    AnsweredClock(later);
    // Three days away bring one payment, not one for each missed day: the total is 200 and not
    // 400.
    EXPECT_EQ(paid, 200);
    // The next release is counted from the check and not from the old release. Served on 10 March
    // at 08:30, the saved release was 11 March 08:30; the check on 13 March moves it to 14 March
    // 08:30.
    EXPECT_NEAR((SavedRelease() - later).TotalHours(), 24.0, 0.01);
}

TEST_F(Bonuses, AHandlerMadeAfterTheAnswerStartsAtOnceOnServiceTime) {
    // The answer arrives before there is a handler, so the handler has to pick up a time that is
    // already known instead of waiting for the answer to be announced.
    AnsweredClock(Utc(2030, 3, 10));
    Frame(3600);
    Daily(DB::RequestHandleType::Static);
    Frame();
    EXPECT_EQ(paid, 100);
    // Midnight on 10 March plus the 3600-second frame is 01:00, and a day after that is 11 March
    // 01:00. The two seconds allow for the short frames.
    EXPECT_NEAR((SavedRelease() - Utc(2030, 3, 11, 1)).TotalSeconds(), 0.0, 2.0);
}

TEST_F(Bonuses, ADatedBonusIsGrantedOnceOnServiceTimeEvenAcrossLaunches) {
    // Its date has passed by the device's clock, but without the world clock nothing is paid.
    Gift("01/01/2000 00:00");
    Frames(3, 1.0);
    EXPECT_EQ(granted, 0);

    AnsweredClock(Utc(2030, 1, 1));
    EXPECT_EQ(granted, 250);
    // Three more frames with the date still in the past show that the grant is not repeated while
    // the handler goes on running.
    Frames(3, 1.0);
    EXPECT_EQ(granted, 250);

    // A later launch does not pay the same date again.
    Relaunch();
    Gift("01/01/2000 00:00");
    AnsweredClock(Utc(2030, 1, 2));
    Frames(3, 1.0);
    EXPECT_EQ(granted, 250) << "the grant of the first launch is recorded";
    // The record is the text of the granted date, kept under the reward's id, and not a plain yes
    // or no.
    EXPECT_EQ(platform::Prefs::GetString("GrantedReleaseDategift_coins"), "01/01/2000 00:00");
}

TEST_F(Bonuses, ADatedBonusWaitsForItsDateAndAnUnreadableDateKeepsItLocked) {
    AnsweredClock(Utc(2030, 1, 1, 10, 0));
    Gift("01/01/2030 10:05");
    Frames(3, 1.0);
    EXPECT_EQ(granted, 0);
    // The date is five minutes after the clock's answer and three one-second frames have run, so a
    // little under 4:57 is left.
    EXPECT_GT(gift->remainingTime, TimeSpan(0, 4, 0));
    // Another 300 seconds take the service time from just after 10:00 past 10:05.
    Frames(300, 1.0);
    EXPECT_EQ(granted, 250);

    Relaunch();
    AnsweredClock(Utc(2030, 1, 1));
    // The different id keeps this gift apart from the grant recorded for gift_coins in the first
    // launch.
    Gift("2000-01-01", "spring_gift");
    Frames(3, 1.0);
    EXPECT_EQ(granted, 250);
    // The error is logged once although several frames ran with the same unreadable date.
    EXPECT_EQ(CountLines(LogType::Error, "release date \"2000-01-01\""), 1);
    // The remote configuration mends it, and the bonus is granted.
    gift->ReleaseDateString("12/31/2029 23:00");
    // The new date is an hour before the served midnight of 1 January 2030, so one frame is enough
    // to grant it: 250 + 250 = 500.
    Frame();
    EXPECT_EQ(granted, 500);
}

TEST_F(Bonuses, TheRemoteConfigurationSetsTheDatesOfTheBonusesItNames) {
    auto* parser = GameObject::Create("Parser")->AddComponent<DB::AcsBonusDateParser>();
    auto named = std::make_shared<DB::DatedBonusItem>();
    named->reward = std::make_shared<DB::BonusReward>();
    named->reward->id = "gift_coins";
    named->releaseDateString = "01/01/2031 00:00";
    auto other = std::make_shared<DB::DatedBonusItem>();
    other->reward = std::make_shared<DB::BonusReward>();
    other->reward->id = "other";
    other->releaseDateString = "02/02/2031 00:00";
    // Both items are handed to the parser, but the configuration below names just gift_coins, so
    // the other one must keep its date.
    parser->contents = {named, other};
    // The dates are looked up under offers, config and Contents, where the keys are reward ids.
    parser->ApplyDates(platform::JsonNode::Parse(
        R"({"offers": {"version": "1", "config": {"Contents": {"gift_coins": "06/15/2030 12:00"}}}})"));
    EXPECT_EQ(named->ReleaseDateString(), "06/15/2030 12:00");
    // The text is read month first and as UTC: 06/15/2030 12:00 is noon on 15 June.
    EXPECT_EQ(named->ReleaseDate(), Utc(2030, 6, 15, 12));
    EXPECT_EQ(other->ReleaseDateString(), "02/02/2031 00:00");
    // The date from the configuration is also stored in the preferences under the reward's id.
    EXPECT_EQ(platform::Prefs::GetString("ReleaseDateStringgift_coins"), "06/15/2030 12:00");
}

TEST_F(Bonuses, TheViewsWriteTheDateTheTimeLeftAndTheReward) {
    EXPECT_EQ(DB::RemainingTimeText(TimeSpan(1, 2, 3, 4)), "01d 02h 03m 04s");
    EXPECT_EQ(DB::ReleaseDateText(Utc(2030, 3, 4, 5, 6, 7)), "03/04/2030 05:06:07");
    EXPECT_EQ(DB::RewardText(100), "+100");

    DB::ConsumableBonusHandler* handler = Daily(DB::RequestHandleType::Static);
    GameObject* views = GameObject::Create("Views");
    // The views stay inactive until their bonus and text fields are set, as with the handlers.
    views->SetActive(false);
    auto* dateText =
        GameObject::Create("Date", &views->transform())->AddComponent<platform::Text>();
    auto* leftText =
        GameObject::Create("Left", &views->transform())->AddComponent<platform::Text>();
    auto* rewardText =
        GameObject::Create("Reward", &views->transform())->AddComponent<platform::Text>();
    auto* dateView = views->AddComponent<BonusReleaseDateView>();
    dateView->abstractBonus = daily;
    dateView->text = dateText;
    auto* leftView = views->AddComponent<BonusRemainTimeView>();
    leftView->abstractBonus = daily;
    leftView->text = leftText;
    auto* rewardView = views->AddComponent<DB::ConsumableBonusViewController>();
    rewardView->consumableBonus = daily;
    rewardView->text = rewardText;
    views->SetActive(true);
    // The reward does not depend on the time, so it is written before the clock has answered.
    EXPECT_EQ(rewardText->text(), "+100");

    AnsweredClock(Utc(2030, 3, 4, 5, 6, 7));
    ASSERT_TRUE(handler->HasTime());
    // The answer pays the bonus at once, so the view shows the following release, one day after
    // the served 4 March 05:06:07.
    EXPECT_EQ(dateText->text(), "03/05/2030 05:06:07");
    EXPECT_EQ(leftText->text(), "01d 00h 00m 00s");
    // A disabled view writes nothing.
    views->SetActive(false);
    Frame(3600);
    // The explicit check would refresh an active view; the text staying a full day shows that the
    // disabled one ignored it.
    handler->Check();
    EXPECT_EQ(leftText->text(), "01d 00h 00m 00s");
    views->SetActive(true);
    handler->Check();
    // One hour of the 24 has gone, plus the short time of the other frames, so the text is just
    // under 23 hours. The pattern accepts ten seconds of spread.
    EXPECT_THAT(leftText->text(), ::testing::MatchesRegex("00d 22h 59m 5[0-9]s"));
}

TEST_F(Bonuses, ADateKeptAsSevenIntegersTakesMissingPartsFromTheDefault) {
    DateTimePrefs::SetDateTime("When", Utc(2031, 12, 30, 23, 59, 58));
    EXPECT_EQ(DateTimePrefs::GetDateTime("When", DateTime()), Utc(2031, 12, 30, 23, 59, 58));
    platform::Prefs::DeleteKey("When.year");
    // Just the year comes from the default; month, day and time are still the saved ones, which
    // gives 30 December 2020.
    EXPECT_EQ(DateTimePrefs::GetDateTime("When", Utc(2020, 1, 1)), Utc(2020, 12, 30, 23, 59, 58));
    // Parts that make no date give the default rather than failing.
    platform::Prefs::SetInt("When.month", 2);
    // Month 2 with the saved day 30 would be 30 February, so the whole default is returned, not a
    // mix of parts.
    EXPECT_EQ(DateTimePrefs::GetDateTime("When", Utc(2020, 1, 1)), Utc(2020, 1, 1));
    EXPECT_TRUE(Logged(LogType::Error, "make no date"));
}

TEST_F(Bonuses, ContainersFindTheHandlerOfABonus) {
    auto* consumable =
        GameObject::Create("C")->AddComponent<DB::ContainerConsumableBonusHandlers>();
    DB::ConsumableBonusHandler* handler = Daily();
    consumable->handlers.push_back(handler);
    EXPECT_EQ(consumable->GetCurrencyHandler(daily), handler);
    // An item that no listed handler holds gives null and a logged error, so callers must check
    // the result.
    EXPECT_EQ(consumable->GetCurrencyHandler(std::make_shared<DB::ConsumableBonusItem>()), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, DB::HANDLER_NOT_FOUND));
    GameObject::Create("C2")->AddComponent<DB::ContainerConsumableBonusHandlers>();
    Frame();
    // The container made first stays the shared instance when a second one appears.
    EXPECT_EQ(DB::ContainerConsumableBonusHandlers::instance.get(), consumable);
}

}  // namespace
