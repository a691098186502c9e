/*
 * Reads streaming assets through each kind of assets path: a plain folder, a file address and an
 * HTTP address. ReadText gives the same result for all of them, with the byte-order mark removed,
 * and throws runtime_error when the file cannot be read. Names are checked for leaving the folder,
 * and a refusal is logged and thrown as invalid_argument. The same containment rule is then tested
 * by itself and through the persistent data paths.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/files/PersistentData.h"
#include "platform/files/SafePath.h"
#include "platform/files/StreamingAssets.h"
#include "platform/net/HttpRequest.h"
#include "tests/platform/files/FilesFixture.h"
#include "tests/platform/net/LocalHttpServer.h"

namespace {

using platform::HttpResult;
using platform::StreamingAssets;

class StreamingAssetsTest : public skyfare_test::FilesFixture {};

TEST_F(StreamingAssetsTest, ReadsTextWithoutBomAndBytesUnchanged) {
    Write("streaming/app_config.json", "\xEF\xBB\xBF{\"a\": 1}");
    EXPECT_EQ(StreamingAssets::Path(), root.string() + "/streaming");
    EXPECT_EQ(StreamingAssets::ReadText("app_config.json"), "{\"a\": 1}");
    auto bytes = StreamingAssets::ReadBytes("app_config.json");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\xEF\xBB\xBF{\"a\": 1}");
}

TEST_F(StreamingAssetsTest, MissingFileThrowsWithItsPath) {
    try {
        StreamingAssets::ReadText("rova_builds.txt");
        FAIL() << "expected a read error";
    } catch (const std::runtime_error& e) {
        // The message must carry the full path, not just the name that was asked for.
        EXPECT_NE(std::string(e.what()).find(root.string() + "/streaming/rova_builds.txt"),
                  std::string::npos);
    }
}

TEST_F(StreamingAssetsTest, NamesLeavingTheFolderAreRefusedAndLogged) {
    Write("secret.txt", "do not read");
    // A backslash counts as a separator too. The last name needs its explicit length, or it would
    // end at the zero byte and become a plain "x".
    const std::vector<std::string> names = {"../secret.txt", "/etc/passwd", "a/../../secret.txt",
                                            "..\\secret.txt", std::string("x\0y", 3)};
    for (const auto& name : names) {
        errors.clear();
        // invalid_argument is not a runtime_error, so a handler for read errors does not catch a
        // refused name.
        EXPECT_THROW(StreamingAssets::ReadText(name), std::invalid_argument) << name;
        EXPECT_EQ(errors.size(), 1u) << name;
    }
}

TEST_F(StreamingAssetsTest, FetchReadsAPlainFolderAsFileAddress) {
    Write("streaming/with space.txt", "spaced");
    auto request = StreamingAssets::Fetch("with space.txt");
    // Wait returns false while the request is still running, so it is repeated until the request
    // is done. The result is read only after that.
    while (!request->Wait(5)) {
    }
    EXPECT_EQ(request->result(), HttpResult::Success) << request->error();
    EXPECT_EQ(request->text(), "spaced");
}

TEST_F(StreamingAssetsTest, FileAddressFolderIsReadThroughARequest) {
    Write("streaming/rova_builds.txt", "\xEF\xBB\xBF{\"b\": 2}");
    // Only the assets path changes. The fixture's root still names the same folder on disk, so the
    // file written above is the one read.
    platform::Application::SetAssetsPath("file://" + root.string());
    EXPECT_TRUE(StreamingAssets::IsWebPath(StreamingAssets::Combine("rova_builds.txt")));
    EXPECT_EQ(StreamingAssets::ReadText("rova_builds.txt"), "{\"b\": 2}");
    EXPECT_THROW(StreamingAssets::ReadText("missing.txt"), std::runtime_error);
}

TEST_F(StreamingAssetsTest, AddressFolderIsReadThroughARequest) {
    skyfare_test::LocalHttpServer server;
    server.routes().Get("/pkg/streaming/rova_project.txt",
                        [](const httplib::Request&, httplib::Response& res) {
                            res.set_content("\xEF\xBB\xBFproject", "application/octet-stream");
                        });
    server.Start();
    platform::Application::SetAssetsPath(server.Url("/pkg"));
    EXPECT_TRUE(StreamingAssets::IsWebPath(StreamingAssets::Combine("rova_project.txt")));
    EXPECT_EQ(StreamingAssets::ReadText("rova_project.txt"), "project");
    // No route answers this name, and the failed request surfaces as the same exception type as a
    // missing file on disk.
    EXPECT_THROW(StreamingAssets::ReadText("missing.txt"), std::runtime_error);
}

// Two dots count only as a whole segment, so a..b passes. x/../y is refused although it would
// resolve inside, because the name is judged without resolving it. The empty name passes, so a
// caller that needs a file must handle it separately.
TEST(SafePath, OnlyRelativeNamesWithoutParentSegmentsAreContained) {
    struct Case {
        std::string name;
        bool contained;
    };
    for (const Case& c : std::vector<Case>{{"", true},
                                           {"loc", true},
                                           {"Image/checkbox_false", true},
                                           {"a..b/c..", true},
                                           {"./x", true},
                                           {"..", false},
                                           {"../x", false},
                                           {"x/..", false},
                                           {"x/../y", false},
                                           {"x\\..\\y", false},
                                           {"/abs", false},
                                           {"\\abs", false}})
        EXPECT_EQ(platform::SafePath::IsContained(c.name), c.contained) << c.name;
}

TEST_F(StreamingAssetsTest, PersistentDataPathsStayInTheDataFolder) {
    platform::Application::SetPersistentDataPath(root.string());
    EXPECT_EQ(platform::PersistentData::Path(), root.string());
    EXPECT_EQ(platform::PersistentData::PathOf("cache/info.json"),
              root.string() + "/cache/info.json");
    // Unlike ReadText, a refusal here returns an empty optional instead of throwing, but it still
    // logs one error.
    EXPECT_EQ(platform::PersistentData::PathOf("../prefs.sqlite"), std::nullopt);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
