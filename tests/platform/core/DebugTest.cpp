// The log and the application's quit request.
#include <gmock/gmock.h>

#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "tests/platform/core/EngineFixture.h"

namespace platform {
namespace {

using platform::PrintTo;

// One row per log level: write is the call under test, and stderrLine is the expected echo without
// its trailing newline, which the test appends.
struct LogCase {
    const char* name;
    void (*write)(const std::string&);
    LogType type;
    const char* stderrLine;
};

// Wraps the text in a std::runtime_error so that LogException fits the same function pointer type
// as the other rows' write.
void Exception(const std::string& m) {
    Debug::LogException(std::runtime_error(m));
}

class LogLines : public EngineTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogLines, ReachListenersAndStderr) {
    struct Heard {
        std::string message, trace;
        LogType type;
    };
    std::vector<Heard> heard;
    Debug::logMessageReceived().Subscribe(
        [&](const std::string& m, const std::string& t, LogType type) {
            heard.push_back({m, t, type});
        });
    // The stderr check below depends on the echo, so it is switched on here whatever the fixture
    // or an earlier test left set.
    Debug::SetEchoToStderr(true);
    ::testing::internal::CaptureStderr();
    GetParam().write("engine ready");
    std::string err = ::testing::internal::GetCapturedStderr();

    // Asserted rather than expected, because the lines below index heard[0], which would be out of
    // range if no message had arrived.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, "engine ready");
    EXPECT_EQ(heard[0].type, GetParam().type);
    EXPECT_EQ(heard[0].trace, "");
    EXPECT_EQ(err, std::string(GetParam().stderrLine) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, LogLines,
                         ::testing::Values(LogCase{"Log", Debug::Log, LogType::Log, "engine ready"},
                                           LogCase{"Warning", Debug::LogWarning, LogType::Warning,
                                                   "[Warning] engine ready"},
                                           LogCase{"Error", Debug::LogError, LogType::Error,
                                                   "[Error] engine ready"},
                                           LogCase{"Exception", Exception, LogType::Exception,
                                                   "[Exception] engine ready"}),
                         RowName);

TEST(Log, QuietModeStillNotifiesListeners) {
    int heard = 0;
    auto token = Debug::logMessageReceived().Subscribe(
        [&](const std::string&, const std::string&, LogType) { ++heard; });
    Debug::SetEchoToStderr(false);
    ::testing::internal::CaptureStderr();
    Debug::LogError("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(heard, 1);
    Debug::logMessageReceived().Unsubscribe(token);
    // The echo flag is static state of Debug and outlives this test, so it goes back to on for
    // whatever runs next in the process.
    Debug::SetEchoToStderr(true);
}

// Quit(3) followed by Quit(7) keeps code 3 and one announcement: a request made while another is
// pending changes nothing. The state is static, so the test needs to start with no quit pending,
// which its first check confirms.
TEST(Quit, FirstRequestSetsTheExitCodeAndIsAnnouncedOnce) {
    int announced = 0;
    Application::quitting().Subscribe([&] { ++announced; });
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit(3);
    Application::Quit(7);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 3);
    EXPECT_EQ(announced, 1);

    Application::Reset();
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 0);
    // After the reset a new request is accepted again; without an argument its exit code is 0.
    Application::Quit();
    EXPECT_EQ(Application::ExitCode(), 0);
    EXPECT_EQ(announced, 1);  // reset drops the listeners too
}

}  // namespace
}  // namespace platform
