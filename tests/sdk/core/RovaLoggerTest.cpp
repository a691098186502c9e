/*
 * Checks how lines get from a RovaLogger to the lists kept by RovaLoggerConsole. The first half
 * calls the verbs of a logger and looks at prefix, level, null input, a throwing listener and the
 * start-up window in which entries go straight to the console. The second half hands finished
 * lines to RovaLogger::HandleLog and looks at how they are split, collapsed and trimmed. The
 * console's switches and lists are static, so the tests change shared state, and the expected
 * counts depend on starting from empty lists.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/prefs/Prefs.h"
#include "sdk/core/logging/RovaLogger.h"
#include "tests/sdk/core/LoggerFixture.h"

namespace RovaLogging {
namespace {

using platform::LogType;

struct PrefixCase {
    const char* given;
    const char* written;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PrefixCase; without it a failing case would print as raw bytes.
void PrintTo(const PrefixCase& c, std::ostream* os) {
    *os << '"' << c.given << '"';
}

class RovaLoggerPrefix : public LoggerTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(RovaLoggerPrefix, WritesThePrefixWithOneBlankBeforeEveryMessage) {
    auto logger = RovaLogger::GetInstance(GetParam().given);
    EXPECT_EQ(logger->Prefix(), GetParam().written);
    logger->Log("hello");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, std::string(GetParam().written) + "hello");
}

INSTANTIATE_TEST_SUITE_P(Prefixes, RovaLoggerPrefix,
                         ::testing::Values(PrefixCase{"Tag:", "Tag: "},
                                           PrefixCase{"Tag: ", "Tag: "}, PrefixCase{"", ""},
                                           PrefixCase{"RovaEvents:", "RovaEvents: "}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

using RovaLoggerWrite = LoggerTest;

TEST_F(RovaLoggerWrite, EachVerbWritesAtItsLevel) {
    auto logger = RovaLogger::GetInstance("Tallivo: ");
    logger->Log("a");
    logger->LogWarning("b");
    logger->LogError(std::string("c"));
    logger->LogException(std::runtime_error("d"));
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_EQ(logs[0].type, LogType::Log);
    EXPECT_EQ(logs[1].type, LogType::Warning);
    EXPECT_EQ(logs[1].message, "Tallivo: b");
    EXPECT_EQ(logs[2].type, LogType::Error);
    EXPECT_EQ(logs[3].type, LogType::Exception);
    // Exception lines carry the bare exception text, without the prefix that the warning above
    // has.
    EXPECT_EQ(logs[3].message, "d");
}

TEST_F(RovaLoggerWrite, NullMessagesAndExceptionsAreIgnored) {
    auto logger = RovaLogger::GetInstance("Tag");
    logger->Log(static_cast<const char*>(nullptr));
    logger->LogWarning(static_cast<const char*>(nullptr));
    logger->LogError(static_cast<const char*>(nullptr));
    logger->LogException(std::exception_ptr());
    EXPECT_TRUE(logs.empty());
    // A real exception afterwards shows that the list stayed empty because null was ignored, not
    // because capturing had stopped working.
    logger->LogException(std::make_exception_ptr(std::logic_error("kept")));
    EXPECT_EQ(CountLines(LogType::Exception, "kept"), 1);
}

TEST_F(RovaLoggerWrite, FailureWhileWritingNeverReachesTheCaller) {
    bool thrown = false;
    platform::Debug::logMessageReceived().Subscribe(
        [&](const std::string& message, const std::string&, LogType type) {
            // Throws once, and only for the Log line. The logger's report of the failure is itself
            // a log line, of type Exception, so a listener that threw on it too would disturb the
            // report being checked.
            if (type == LogType::Log && !thrown) {
                thrown = true;
                throw std::runtime_error("listener broke");
            }
        });
    auto logger = RovaLogger::GetInstance("Tag:");
    EXPECT_NO_THROW(logger->Log("boom"));
    EXPECT_TRUE(thrown);
    EXPECT_EQ(CountLines(LogType::Exception, "listener broke"), 1);
}

TEST_F(RovaLoggerWrite, DuringStartUpEntriesReachTheConsoleDirectly) {
    auto logger = RovaLogger::GetInstance("CustomResourceManager:");
    logger->Log("before start-up");
    EXPECT_FALSE(RovaLoggerConsole::logs().has_value());

    // The direct route is open while customCodeEnable is true and customCodeIsInit is still false.
    // The line logged before leaves the list without a value, and the one logged after leaves the
    // count at 4.
    RovaLoggerConsole::customCodeEnable = true;
    logger->Log("one");
    logger->LogWarning("two");
    logger->LogError("three");
    logger->LogException(std::runtime_error("four"));
    const auto entries = RovaLoggerConsole::logs();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 4u);
    EXPECT_EQ((*entries)[0].message, "CustomResourceManager: one");
    EXPECT_EQ((*entries)[0].stackTrace, "");
    // Pins the numeric values, Log 3, Warning 2, Error 0 and Exception 4, so reordering the
    // enumerators fails here.
    EXPECT_EQ(static_cast<int>((*entries)[0].type), 3);
    EXPECT_EQ(static_cast<int>((*entries)[1].type), 2);
    EXPECT_EQ(static_cast<int>((*entries)[2].type), 0);
    EXPECT_EQ(static_cast<int>((*entries)[3].type), 4);
    EXPECT_EQ((*entries)[3].message, "four");

    RovaLoggerConsole::customCodeIsInit = true;
    logger->Log("after start-up");
    EXPECT_EQ(RovaLoggerConsole::logs()->size(), 4u);
}

TEST_F(RovaLoggerWrite, UnlockedConsoleDuringStartUpGetsEachLineOnce) {
    platform::Prefs::SetString("RovaLogger", "true");
    MakeConsole();
    // With a console present and the start-up window open, a line has two ways to arrive, directly
    // and through the log event. Comparing the exact list catches a doubled line.
    RovaLoggerConsole::customCodeEnable = true;
    auto logger = RovaLogger::GetInstance("CustomResourceManager:");
    logger->Log("one");
    logger->LogException(std::runtime_error("two"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"CustomResourceManager: one", "two"}));
}

TEST_F(RovaLoggerWrite, LinesCarryTheirTimeOnlyInDevelopmentWithAConsole) {
    auto logger = RovaLogger::GetInstance("Tag:");
    platform::Application::isDebugBuild(true);
    logger->Log("no console yet");
    MakeConsole();
    logger->Log("with console");
    platform::Application::isDebugBuild(false);
    logger->Log("release");
    std::erase_if(logs, [](const LogLine& l) { return l.type != LogType::Log; });
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].message, "Tag: no console yet");
    // 22 characters of stamp, with its trailing blank, plus 17 of "Tag: with console". The stamp's
    // closing bracket sits at index 20, where the substr below starts; the clock value itself is
    // not compared.
    ASSERT_EQ(logs[1].message.size(), 22u + 17u);
    EXPECT_EQ(logs[1].message[0], '[');
    EXPECT_EQ(logs[1].message.substr(20), "] Tag: with console");
    EXPECT_EQ(logs[2].message, "Tag: release");
}

// --- HandleLog ---

using HandleLog = LoggerTest;

struct SplitCase {
    const char* line;
    const char* timestamp;
    const char* message;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class HandleLogSplit : public LoggerTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(HandleLogSplit, ALeadingDateTimeBecomesTheTimestamp) {
    RovaLogger::HandleLog(GetParam().line, "", LogType::Log);
    const auto entries = RovaLoggerConsole::logs();
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().timestamp, GetParam().timestamp);
    EXPECT_EQ(entries->front().message, GetParam().message);
}

// An ISO date is accepted but stored as month/day/year. A stamp counts only with the blank after
// its bracket and only if the date exists: month 13, or 29 February in 2023, which is no leap
// year, leaves the whole line as the message.
INSTANTIATE_TEST_SUITE_P(
    Lines, HandleLogSplit,
    ::testing::Values(SplitCase{"[12/23/2024 05:56:07] hello", "[12/23/2024 05:56:07] ", "hello"},
                      SplitCase{"[2024-12-23 05:56:07] iso", "[12/23/2024 05:56:07] ", "iso"},
                      SplitCase{"[12/23/2024 05:56:07] ", "[12/23/2024 05:56:07] ", ""},
                      SplitCase{"[12/23/2024 05:56:07]", "", "[12/23/2024 05:56:07]"},
                      SplitCase{"short", "", "short"},
                      SplitCase{"RovaEvents: no date in this line", "",
                                "RovaEvents: no date in this line"},
                      SplitCase{"[13/45/2024 05:56:07] x", "", "[13/45/2024 05:56:07] x"},
                      SplitCase{"[02/29/2023 05:56:07] x", "", "[02/29/2023 05:56:07] x"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Entry 301 pushes out m1, the oldest. All messages differ, so nothing collapses and the second
// list reaches the same 300 rows.
TEST_F(HandleLog, EachListKeepsAtMostLineSizeEntries) {
    for (int i = 1; i <= 301; ++i) RovaLogger::HandleLog("m" + std::to_string(i), "", LogType::Log);
    const auto entries = RovaLoggerConsole::logs();
    ASSERT_EQ(entries->size(), 300u);
    EXPECT_EQ(entries->front().message, "m2");
    EXPECT_EQ(entries->back().message, "m301");
    const auto collapsed = RovaLoggerConsole::collapsedLogs();
    ASSERT_EQ(collapsed->size(), 300u);
    EXPECT_EQ(collapsed->front().message, "m2");
}

// One new entry removes the whole excess, not just one row: m0 to m9 plus "new" make 11, and 8
// leave from the front to keep 3. Even a lineSize of 0 keeps the entry just added.
TEST_F(HandleLog, LoweredCapacityShrinksTheListsAtTheNextEntry) {
    for (int i = 0; i < 10; ++i) RovaLogger::HandleLog("m" + std::to_string(i), "", LogType::Log);
    RovaLoggerConsole::lineSize = 3;
    RovaLogger::HandleLog("new", "", LogType::Log);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"m8", "m9", "new"}));
    EXPECT_EQ(RovaLoggerConsole::collapsedLogs()->size(), 3u);
    RovaLoggerConsole::lineSize = 0;
    RovaLogger::HandleLog("only", "", LogType::Log);
    EXPECT_EQ(Messages(), std::vector<std::string>{"only"});
}

// The message without its stamp and the stack trace form the key; time and level do not. The first
// entry supplies the row's timestamp and type, so the later Error only raises the count. Five
// entries give three rows: "same" at A three times, "other" once, "same" at B once.
TEST_F(HandleLog, IdenticalEntriesCollapseIntoOneCountedRow) {
    RovaLogger::HandleLog("[12/23/2024 05:56:00] same", "at A", LogType::Warning);
    RovaLogger::HandleLog("other", "", LogType::Log);
    RovaLogger::HandleLog("[12/23/2024 05:57:00] same", "at A", LogType::Error);
    RovaLogger::HandleLog("same", "at A", LogType::Log);
    RovaLogger::HandleLog("same", "at B", LogType::Log);
    const auto collapsed = RovaLoggerConsole::collapsedLogs();
    ASSERT_EQ(collapsed->size(), 3u);
    const Log& row = (*collapsed)[0];
    EXPECT_EQ(row.message, "same");
    EXPECT_EQ(row.logCount, 3);
    EXPECT_EQ(row.timestamp, "[12/23/2024 05:56:00] ");
    EXPECT_EQ(row.type, LogType::Warning);
    EXPECT_EQ((*collapsed)[2].stackTrace, "at B");
    EXPECT_EQ((*collapsed)[2].logCount, 1);
    EXPECT_EQ(RovaLoggerConsole::logs()->size(), 5u);
}

// The third "dup" pushes the first out of a list of 2 and the row's count falls with it: 3
// arrivals less 1 removed gives 2.
TEST_F(HandleLog, CollapsedCountFallsWhenOldDuplicatesLeaveTheList) {
    RovaLoggerConsole::lineSize = 2;
    for (int i = 0; i < 3; ++i) RovaLogger::HandleLog("dup", "", LogType::Log);
    EXPECT_EQ(RovaLoggerConsole::collapsedLogs()->front().logCount, 2);
}

TEST_F(HandleLog, ClearLogsEmptiesBothLists) {
    RovaLoggerConsole::ClearLogs();
    // Clearing before the first entry does not create the lists; clearing after one leaves lists
    // that exist but are empty.
    EXPECT_FALSE(RovaLoggerConsole::logs().has_value());
    RovaLogger::HandleLog("x", "", LogType::Log);
    RovaLoggerConsole::ClearLogs();
    EXPECT_TRUE(RovaLoggerConsole::logs()->empty());
    EXPECT_TRUE(RovaLoggerConsole::collapsedLogs()->empty());
}

}  // namespace
}  // namespace RovaLogging
