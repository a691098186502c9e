/*
 * Exercises creating and deleting files through RovaFiles against a real folder under the system's
 * temp path. The fixture listens to the platform log from SetUp to TearDown, so a test can check
 * both the bytes on disk and the last message that a call logged. Create lets its errors reach the
 * caller, while Delete of a missing path turns into a warning.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/core/Debug.h"
#include "sdk/core/RovaFiles.h"

namespace {

using RovaUtils::RovaFiles;
namespace fs = std::filesystem;

class RovaFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder. The
        // removal below clears what an aborted run with the same id may have left.
        dir = fs::temp_directory_path() / ("skyfare-rovafiles-" + std::to_string(getpid()));
        fs::remove_all(dir);
        logToken = platform::Debug::logMessageReceived().Subscribe(
            [this](const std::string& m, const std::string&, platform::LogType t) {
                logs.emplace_back(m, t);
            });
    }
    void TearDown() override {
        // The handler holds this fixture, which dies with the test.
        platform::Debug::logMessageReceived().Unsubscribe(logToken);
        fs::remove_all(dir);
    }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::vector<std::pair<std::string, platform::LogType>> logs;
    platform::EventToken logToken = 0;
};

TEST_F(RovaFilesTest, CreateMakesTheFolderAndWritesUtf8WithBom) {
    const std::string folder = (dir / "nested" / "logs").string();
    RovaFiles::Create(folder, "log.txt", "first \xD0\xAF");
    RovaFiles::Create(folder, "log.txt", "second");
    // The three leading bytes are the UTF-8 byte order mark. It appears once although Create ran
    // twice, which an append would not give.
    EXPECT_EQ(Read(folder + "/log.txt"), "\xEF\xBB\xBFsecond") << "replaced, not appended";
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().first, "RovaFiles: Created file: " + folder + "/log.txt");
    EXPECT_EQ(logs.back().second, platform::LogType::Log);
}

TEST_F(RovaFilesTest, CreateErrorsReachTheCaller) {
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file exists before Create is
    // asked to use it as a folder.
    std::ofstream(dir / "plain") << "a file, not a folder";
    EXPECT_ANY_THROW(RovaFiles::Create((dir / "plain").string(), "x.txt", "text"));
    EXPECT_THROW(RovaFiles::Create("", "x.txt", "text"), std::invalid_argument);
}

TEST_F(RovaFilesTest, DeleteRemovesAnExistingFile) {
    fs::create_directories(dir);
    const std::string file = (dir / "old.txt").string();
    std::ofstream(file) << "x";
    RovaFiles::Delete(file);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().first, "RovaFiles: " + file + " deleted successfully!");
}

TEST_F(RovaFilesTest, DeleteOfAMissingPathWarnsAndDoesNotThrow) {
    const std::string missing = (dir / "nothing.txt").string();
    EXPECT_NO_THROW(RovaFiles::Delete(missing));
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().first, "RovaFiles: " + missing + " not found!");
    EXPECT_EQ(logs.back().second, platform::LogType::Warning);
}

}  // namespace
