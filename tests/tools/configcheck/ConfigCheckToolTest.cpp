// skyfare-config-check run as a program on the shipped configuration and on broken copies.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TextFile.h"

namespace {

namespace fs = std::filesystem;

// What one run of the tool left behind. The -1 default cannot be mistaken for a real exit status,
// which lies between 0 and 255.
struct Outcome {
    int status = -1;  // exit status, or -1 when the tool did not exit normally
    std::string out;  // standard output and standard error together
};

class ConfigCheckTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        work =
            fs::temp_directory_path() / ("skyfare-config-check-test-" + std::to_string(getpid()));
        // A folder left by an earlier process with the same id would otherwise mix its files into
        // this run.
        fs::remove_all(work);
        fs::create_directories(work);
        const char* root = std::getenv("SKYFARE_ROOT");
        // A failed assertion here makes GoogleTest skip the test body, so no test goes on with an
        // empty shipped path.
        ASSERT_NE(root, nullptr);
        shipped = fs::path(root) / "assets" / "streaming";
    }
    void TearDown() override { fs::remove_all(work); }

    // Runs the tool with the arguments (a shell word list).
    Outcome Run(const std::string& args) {
        // The same file is used for each run; the shell's redirection truncates it, so only the
        // latest output is read back.
        const fs::path output = work / "tool.out";
        const std::string command = std::string("'") + SKYFARE_CONFIG_CHECK + "' " + args + " > '" +
                                    output.string() + "' 2>&1";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        // WEXITSTATUS has a meaning only after a normal exit, hence the check first; otherwise
        // status stays -1.
        if (raw != -1 && WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
        outcome.out = skyfare_test::ReadFile(output);
        return outcome;
    }

    // A copy of the shipped folder under the given name.
    fs::path CopyOfShipped(const std::string& name) {
        const fs::path dir = work / name;
        fs::create_directories(dir);
        // The folder holds the content bundle's folder beside the files.
        fs::copy(shipped, dir, fs::copy_options::recursive);
        return dir;
    }

    fs::path work;
    fs::path shipped;
};

TEST_F(ConfigCheckTool, ShippedConfigurationLoads) {
    Outcome outcome = Run("'" + shipped.string() + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("the configuration loads"), std::string::npos) << outcome.out;
    // Status 0 alone is not enough: an error that was logged but did not change the status must
    // fail the test too.
    EXPECT_EQ(outcome.out.find("[Error]"), std::string::npos) << outcome.out;
}

TEST_F(ConfigCheckTool, BrokenFieldGivesTheReadersMessageAndStatusOne) {
    // Any folder name works, not only one called "streaming".
    for (const char* name : {"streaming", "broken-copy"}) {
        const fs::path folder = CopyOfShipped(name);
        // The temporary stream truncates the copied file and closes at the end of the statement,
        // so the broken text is on disk before the tool starts.
        std::ofstream(folder / "rova_builds.txt", std::ios::binary)
            << "{\"build_params\": [{\"bundle\": \"\"}]}";
        Outcome outcome = Run("'" + folder.string() + "'");
        EXPECT_EQ(outcome.status, 1) << name << "\n" << outcome.out;
        EXPECT_NE(outcome.out.find("[Error] RovaConfigParser: rova_builds.txt: build_params: "
                                   "bundle field is empty!"),
                  std::string::npos)
            << outcome.out;
        fs::remove_all(folder);
    }
}

TEST_F(ConfigCheckTool, BrokenAppConfigIsReportedWithoutTheTag) {
    const fs::path folder = CopyOfShipped("streaming");
    // Valid JSON with a key missing, so the message must come from the check for main_acs_domain
    // and not from the JSON parser.
    std::ofstream(folder / "app_config.json", std::ios::binary) << "{\"build_params\": {}}";
    Outcome outcome = Run("'" + folder.string() + "'");
    EXPECT_EQ(outcome.status, 1) << outcome.out;
    EXPECT_NE(outcome.out.find("[Error] In file app_config.json, key missing main_acs_domain"),
              std::string::npos)
        << outcome.out;
}

TEST_F(ConfigCheckTool, MissingFolderIsAReadErrorWithStatusOne) {
    // SetUp creates work but not this folder inside it, so the path is well formed and only
    // reading can fail.
    Outcome outcome = Run("'" + (work / "no-such-folder").string() + "'");
    EXPECT_EQ(outcome.status, 1) << outcome.out;
    EXPECT_NE(outcome.out.find("File reading error! Message: "), std::string::npos) << outcome.out;
}

TEST_F(ConfigCheckTool, BadUsageGivesStatusTwo) {
    // No folder, two folders, an unknown option and an empty folder name. Status 2 marks a wrong
    // command line, apart from status 1 for a configuration that does not load.
    for (const char* args : {"", "a b", "--bogus", "''"}) {
        Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2) << args;
        EXPECT_NE(outcome.out.find("usage: skyfare-config-check"), std::string::npos) << args;
    }
}

}  // namespace
