// The world-clock request of a launch against a local service: which answers give the service
// time, and that every other answer leaves the device's UTC time and pays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/time/DateTimeUTCRequestManager.h"
#include "tests/bonus/BonusFixture.h"
#include "tests/support/FreePort.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::LogType;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class WorldClock : public skyfare_test::BonusFixture {};

TEST_F(WorldClock, AnAnswerGivesTheServiceTimeInUtcOnceAndTheRealTimeMovesItOn) {
    std::vector<DateTime> sent;
    // Subscribed before the clock is asked, because the date is sent during the answer and a later
    // subscriber would miss it.
    DateTimeUTCRequestManager::onSendDate.Subscribe([&](const DateTime& t) { sent.push_back(t); });
    const DateTime served(2030, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    AnsweredClock(served);

    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], served);
    // CurrentDateTime gives exactly the instant that was served, while ServiceNow, checked below,
    // adds the real time passed since the answer.
    EXPECT_EQ(DateTimeUTCRequestManager::CurrentDateTime(), served);
    EXPECT_EQ(Answered(), 1);
    EXPECT_TRUE(Logged(LogType::Log, "[Webrequest] successful={\"$id\": \"1\""));
    // Ninety seconds of real time later the service time has moved ninety seconds, whatever
    // the device's clock says.
    Frame(90);
    EXPECT_NEAR((DateTimeUTCRequestManager::ServiceNow() - served).TotalSeconds(), 90.0, 0.5);
}

TEST_F(WorldClock, ErrorStatusesAndUnusableBodiesLeaveTheDeviceTime) {
    struct Case {
        int status;
        std::string body;
        std::string logged;
    };
    // A complete, valid answer. It is used with status 500 to show that the status outranks the
    // body, and cut in half to make a broken document.
    const std::string good = ClockAnswer(DateTime(2030, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    // The first four cases fail by their status. The other five have status 200 but no usable
    // date: a page instead of JSON, a truncated document, a missing field, a text that is no date,
    // and an array where an object is expected.
    const Case cases[] = {
        {400, "bad request", "[Webrequest] error bad request"},
        {404, "<html>not here</html>", "[Webrequest] error <html>not here</html>"},
        {500, good, "[Webrequest] error "},
        {503, "down", "[Webrequest] error down"},
        {200, "<html>login</html>", "no date-time in \"currentDateTime\""},
        {200, good.substr(0, good.size() / 2), "no date-time in \"currentDateTime\""},
        {200, R"({"utcOffset": "-05:00:00"})", "no date-time in \"currentDateTime\""},
        {200, R"({"currentDateTime": "soon"})", "no date-time in \"currentDateTime\""},
        {200, R"([1, 2])", "no date-time in \"currentDateTime\""},
    };
    for (const Case& c : cases) {
        // Each case starts as a new launch with an empty log, so a line from the case before
        // cannot satisfy its checks.
        Relaunch();
        logs.clear();
        bool raised = false;
        DateTimeUTCRequestManager::onSendDate.Subscribe([&](const DateTime&) { raised = true; });
        Serve(c.status, c.body);
        const DateTime before = DateTime::UtcNow();
        AskClock();
        EXPECT_FALSE(DateTimeUTCRequestManager::IsLoadedConfig) << c.status << " " << c.body;
        EXPECT_FALSE(raised) << c.body;
        EXPECT_TRUE(Logged(LogType::Warning, c.logged)) << c.status << " " << c.body;
        EXPECT_FALSE(Logged(LogType::Log, "successful")) << c.body;
        const DateTime now = DateTimeUTCRequestManager::CurrentDateTime();
        // The fallback must be the device's own time: no more than five seconds older than the
        // moment before the request and not later than now.
        EXPECT_LE(before - platform::TimeSpan(0, 0, 5), now) << c.body;
        EXPECT_LE(now, DateTime::UtcNow()) << c.body;
    }
}

TEST_F(WorldClock, AServiceThatIsNotThereIsLoggedWithItsAddress) {
    // A free port has no service listening, so the connection itself fails and there is no status
    // to judge.
    const int port = skyfare_test::FreePort();
    ASSERT_GT(port, 0);
    const std::string host = "http://127.0.0.1:" + std::to_string(port);
    WriteAppConfig(host);
    auto* manager = platform::GameObject::Create("DateTimeUTCRequestManager")
                        ->AddComponent<DateTimeUTCRequestManager>();
    // The failure arrives some frames later, so the loop waits for the first request line and
    // gives up after 600 frames.
    for (int i = 0; i < 600 && !Logged(LogType::Log, "[Webrequest]"); ++i) Frame();
    EXPECT_EQ(manager->host, host);
    // A failed connection is written at Log level with the full url, unlike the error statuses
    // above, which are warnings.
    EXPECT_TRUE(
        Logged(LogType::Log, "[Webrequest] error on url=" + host + "/api/json/est/now; error="));
    EXPECT_FALSE(DateTimeUTCRequestManager::IsLoadedConfig);
}

TEST_F(WorldClock, WithoutAHostInTheConfigurationNothingIsAsked) {
    // The file is valid JSON with its other section present, so what fails is the missing host and
    // not the parsing.
    std::ofstream(work / "assets" / "streaming" / "app_config.json")
        << R"({"acs": {"main_acs_domain": "x", "reserve_acs_domain": "x", "options": []}})";
    platform::GameObject::Create("DateTimeUTCRequestManager")
        ->AddComponent<DateTimeUTCRequestManager>();
    Frames(3);
    EXPECT_TRUE(Logged(LogType::Error, "names no \"world_clock\" host"));
    EXPECT_EQ(Answered(), 0);
}

TEST_F(WorldClock, ASecondManagerDestroysItselfAndTheGetterFailsWithoutOne) {
    // This has to come before the first manager is made: with no instance the getter logs an error
    // and throws instead of falling back to the device's time.
    EXPECT_THROW(DateTimeUTCRequestManager::CurrentDateTime(), std::logic_error);
    EXPECT_TRUE(Logged(LogType::Error, "ОБъект DateTimeUTCRequestManager не создан"));
    DateTimeUTCRequestManager* first =
        AnsweredClock(DateTime(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    platform::GameObject::Create("Second")->AddComponent<DateTimeUTCRequestManager>();
    Frames(3);
    EXPECT_EQ(DateTimeUTCRequestManager::instance.get(), first);
    // The second manager sends no request of its own, so the count stays at the first one's.
    EXPECT_EQ(Answered(), 1);
}

}  // namespace
