// Whole-file reads with a cap: regular files up to the cap, everything else refused unread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/BoundedFile.h"
#include "tests/platform/files/FilesFixture.h"

namespace skyfare_test {
namespace {

using platform::BoundedFile;

class BoundedFileTest : public FilesFixture {};

TEST_F(BoundedFileTest, ReadsRegularFilesUpToTheCapAndRefusesTheRest) {
    Write("exact", "12345");
    Write("over", "123456");
    Write("empty", "");
    std::filesystem::create_symlink(root / "exact", root / "link");
    const std::string fifo = (root / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::optional<std::string> bytes;
        const char* error;
    } cases[] = {
        {(root / "exact").string(), "12345", ""},
        {(root / "link").string(), "12345", ""},
        {(root / "empty").string(), "", ""},
        {(root / "over").string(), std::nullopt, "larger than 5 bytes"},
        {(root / "missing").string(), std::nullopt, "no such file"},
        {root.string(), std::nullopt, "not a regular file"},
        {fifo, std::nullopt, "not a regular file"},  // no writer: a blocking open would hang
        {"/dev/zero", std::nullopt, "not a regular file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(BoundedFile::Read(c.path, 5, error), c.bytes) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

TEST_F(BoundedFileTest, AFileLargerThanItsFirstGuessIsReadWhole) {
    // Longer than any buffer the reader starts with, and than a page.
    std::string text(70000, 'x');
    for (std::size_t i = 0; i < text.size(); i += 97) text[i] = static_cast<char>('a' + i % 26);
    Write("big", text);
    std::string error;
    EXPECT_EQ(BoundedFile::Read((root / "big").string(), 1 << 20, error), text);
}

}  // namespace
}  // namespace skyfare_test
