/*
 * Runs small tool bodies through tools::RunTool and checks the exit status and the text on
 * standard error. The table covers a plain status, output that could not be written and two kinds
 * of exception.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

#include "tools/common/ToolMain.h"

namespace {

struct Case {
    const char* name;
    tools::ToolBody body;
    int status;
    const char* error;  // what standard error says
};

// Lets the test framework show a failing case by name instead of by its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    {"StatusPassesThrough", [](int, char**) { return 2; }, 2, ""},
    {"UnwrittenOutputFails",
     [](int, char**) {
         // The body reports success, but a broken output stream must still turn the status into 1.
         std::cout.setstate(std::ios::badbit);
         return 0;
     },
     1, ""},
    {"ExceptionIsReported", [](int, char**) -> int { throw std::runtime_error("disk gone"); }, 1,
     "tool: disk gone\n"},
    {"FailedAllocationIsOutOfMemory", [](int, char**) -> int { throw std::bad_alloc(); }, 1,
     "tool: out of memory\n"},
};

class RunTool : public ::testing::TestWithParam<Case> {
  protected:
    // The stream state is global, so the bad bit would otherwise spoil later cases.
    void TearDown() override { std::cout.clear(); }
};

TEST_P(RunTool, EndsEveryToolTheSameWay) {
    char arg0[] = "tool";
    char* argv[] = {arg0, nullptr};
    ::testing::internal::CaptureStderr();
    const int status = tools::RunTool("tool", GetParam().body, 1, argv);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().error);
    EXPECT_EQ(status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Bodies, RunTool, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
