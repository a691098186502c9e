// The bundle cache: downloads from a path or over HTTP are kept only when whole, matching their
// checksum and readable as a bundle; a cached copy is checked again before it is opened.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/bundles/BundleRequest.h"
#include "platform/bundles/BundleWriter.h"
#include "platform/bundles/Crc32.h"
#include "platform/core/Application.h"
#include "tests/platform/net/LocalHttpServer.h"
#include "tests/support/ApplicationPaths.h"
#include "tests/support/TextFile.h"

namespace {

namespace fs = std::filesystem;
using platform::AssetBundle;
using platform::BundleCache;
using platform::BundleRequest;

// Gives each test a fresh work folder with its own data path and a two-entry package, whose path
// also serves as the URL to load from.
class BundleCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart; leftovers under the same
        // name are cleared first.
        work = fs::temp_directory_path() / ("bundles-" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "data");
        platform::Application::SetPersistentDataPath((work / "data").string());
        package = (work / "package").string();
        // Write returns an error text, so an empty string means success.
        ASSERT_EQ(platform::BundleWriter::Write(
                      package, {{"scenes/city.json", R"({"layout": "city/a.layout"})"},
                                {"city/a.layout", "map\n..\n"}}),
                  "");
        crc = *platform::Crc32OfFile(package);
    }
    void TearDown() override {
        // Loaded bundles are tracked statically, so one left open would show up in the next test's
        // FindScene or list of loaded bundles.
        AssetBundle::UnloadAllAssetBundles();
        fs::remove_all(work);
    }

    // Loads to the end (bounded), as a caller polling every frame would.
    std::unique_ptr<BundleRequest> Load(const std::string& url, int version, std::uint32_t sum) {
        auto request = BundleCache::LoadFromCacheOrDownload(url, version, sum);
        // The time limit turns a load that never ends into a failed expectation instead of a hung
        // run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->isDone() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(request->isDone());
        return request;
    }
    // Every file under the cache folder.
    std::vector<std::string> CachedFiles() const {
        std::vector<std::string> files;
        std::error_code ec;
        // The folder may not exist yet, and the directory iterator would throw on it; a missing
        // folder counts as an empty cache.
        if (!fs::exists(BundleCache::Folder(), ec)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(BundleCache::Folder()))
            if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
        return files;
    }

    platform::KeepApplicationPaths paths;
    fs::path work;
    std::string package;
    std::uint32_t crc = 0;
};

// An entry is identified by its URL together with its version. The first load must come from the
// source and the second from disk.
TEST_F(BundleCacheTest, ADownloadIsCachedPerVersionAndOpenedFromTheCacheAfterwards) {
    EXPECT_FALSE(BundleCache::IsVersionCached(package, 1));
    auto first = Load(package, 1, crc);
    ASSERT_NE(first->assetBundle(), nullptr) << first->error();
    EXPECT_FALSE(first->fromCache());
    EXPECT_EQ(first->progress(), 1.0f);
    EXPECT_EQ(first->assetBundle()->GetAllScenePaths(),
              std::vector<std::string>{"scenes/city.json"});
    // The scene goes by the bare file name: scenes/city.json is found as "city".
    EXPECT_TRUE(first->assetBundle()->HasScene("city"));
    EXPECT_EQ(AssetBundle::FindScene("city"), first->assetBundle());
    std::string error;
    EXPECT_EQ(first->assetBundle()->LoadText("city/a.layout", error), "map\n..\n");
    // An entry that is not in the bundle yields an empty result, not empty text.
    EXPECT_FALSE(first->assetBundle()->LoadText("city/b.layout", error));
    EXPECT_TRUE(BundleCache::IsVersionCached(package, 1));
    EXPECT_FALSE(BundleCache::IsVersionCached(package, 2));

    // The source may go: the cache has it.
    fs::rename(package, package + ".gone");
    auto second = Load(package, 1, crc);
    // With the source renamed away, only the cached copy can make this succeed, and no bytes may
    // be counted as downloaded.
    ASSERT_NE(second->assetBundle(), nullptr) << second->error();
    EXPECT_TRUE(second->fromCache());
    EXPECT_EQ(second->downloadedBytes(), 0u);
    // Another version is another entry, fetched from the source.
    EXPECT_EQ(Load(package, 2, crc)->assetBundle(), nullptr);

    // Clearing has to succeed even though first and second still hold their requests.
    EXPECT_TRUE(BundleCache::ClearCache());
    EXPECT_FALSE(BundleCache::IsVersionCached(package, 1));
    EXPECT_TRUE(CachedFiles().empty());
}

// Runs one load per kind of bad source. Each must finish with no bundle, a telling error and
// nothing left on disk.
TEST_F(BundleCacheTest, WhatFailsItsChecksumIsCutShortOrIsNoBundleIsNeverCachedNorOpened) {
    // The route handlers hold this string by reference. Declared before the server, it is
    // destroyed after it.
    std::string bytes = skyfare_test::ReadFile(package);
    const std::string junk = (work / "junk").string();
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(junk, std::ios::binary) << "<html>not found</html>";
    skyfare_test::LocalHttpServer server;
    // Announces the whole package, sends half, then drops the connection.
    server.routes().Get("/cut", [&](const httplib::Request&, httplib::Response& res) {
        // The size given here is announced as the content length. The first call, at offset 0,
        // sends half; the next has an offset above 0 and returns false, which ends the transfer
        // early.
        res.set_content_provider(bytes.size(), "application/octet-stream",
                                 [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;
                                     sink.write(bytes.data(), bytes.size() / 2);
                                     return true;
                                 });
    });
    server.routes().Get("/whole", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "application/octet-stream");
    });
    server.Start();

    struct Case {
        const char* what;
        std::string url;
        // 0 stands for no checksum given, so those rows must be caught by some other check. The
        // two checksum rows alter the right value, which makes a mismatch certain.
        std::uint32_t crc;
        const char* error;
    } cases[] = {
        {"checksum", package, crc ^ 1u, "failed its checksum"},
        {"checksum over HTTP", server.Url("/whole"), crc + 7, "failed its checksum"},
        {"no zip, no checksum given", junk, 0, "no content bundle"},
        {"missing file", (work / "none").string(), 0, "Cannot read the bundle"},
        {"cut short", server.Url("/cut"), 0, "failed"},
        {"not found", server.Url("/none"), 0, "404"},
    };
    for (const Case& c : cases) {
        auto request = Load(c.url, 1, c.crc);
        EXPECT_EQ(request->assetBundle(), nullptr) << c.what;
        EXPECT_NE(request->error().find(c.error), std::string::npos)
            << c.what << ": " << request->error();
        EXPECT_FALSE(BundleCache::IsVersionCached(c.url, 1)) << c.what;
        // Looks at the files themselves as well, which also catches a partial download left under
        // a name the version lookup would not know.
        EXPECT_TRUE(CachedFiles().empty()) << c.what;
    }
    // A failed load must not leave a bundle registered as loaded either.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // The same bytes, whole and with their checksum, are taken.
    EXPECT_NE(Load(server.Url("/whole"), 1, crc)->assetBundle(), nullptr);
}

// Both loads pass 0 as the checksum, so the damage has to be noticed without any help from the
// caller.
TEST_F(BundleCacheTest, ACachedCopyDamagedOnDiskIsFetchedAgainRatherThanOpened) {
    ASSERT_NE(Load(package, 3, 0)->assetBundle(), nullptr);
    fs::path cached;
    for (const auto& entry : fs::recursive_directory_iterator(BundleCache::Folder()))
        if (entry.path().extension() == ".bundle") cached = entry.path();
    ASSERT_FALSE(cached.empty());
    {
        // Opening for both reading and writing keeps the content, so a single byte changes and the
        // file size stays the same. The inner scope closes the file, and so flushes the change,
        // before the next load.
        std::fstream file(cached, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40);
        file.put('\x7f');
    }
    auto again = Load(package, 3, 0);
    ASSERT_NE(again->assetBundle(), nullptr) << again->error();
    EXPECT_FALSE(again->fromCache());
    // The good copy has to replace the damaged one at the same path, not sit beside it.
    EXPECT_EQ(*platform::Crc32OfFile(cached.string()), crc);
}

}  // namespace

namespace {

// An entry claiming 2 GB is refused by its claim, before any memory is taken for it.
TEST(AssetBundleEntries, AnEntryClaimingMoreThanTheLimitIsRefusedUnread) {
    const std::string path =
        (fs::temp_directory_path() / ("claim-" + std::to_string(::getpid()))).string();
    ASSERT_EQ(platform::BundleWriter::Write(path, {{"scenes/city.json", "{}"}}), "");
    std::string bytes = skyfare_test::ReadFile(path);
    // Writes 0x7fffffff, 2147483647 bytes, with the lowest byte first, as zip headers store
    // numbers.
    auto setSize = [&bytes](std::size_t at) {
        bytes[at] = '\xff', bytes[at + 1] = '\xff', bytes[at + 2] = '\xff', bytes[at + 3] = '\x7f';
    };
    setSize(22);  // the local header's uncompressed size
    // The zip format repeats each entry's sizes in the central directory, whose records start with
    // this signature and hold the uncompressed size 24 bytes in. Both copies are changed so that
    // the claim is the same whichever one is read.
    const std::size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    setSize(central + 24);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    std::string error;
    auto bundle = platform::AssetBundle::Open(path, error);
    // Removed before the assertions, so a failing one leaves no file behind.
    fs::remove(path);
    ASSERT_NE(bundle, nullptr) << error;
    // Opening succeeds despite the claim; the refusal comes when the entry is asked for.
    EXPECT_FALSE(bundle->LoadText("scenes/city.json", error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

}  // namespace
