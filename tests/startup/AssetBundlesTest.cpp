// The content-bundle downloader the start-up manager adds with bundles on: its readouts, and
// its sequence against a bundle in the streaming assets (cached or not, a broken description,
// a package that fails its checksum), each ending in the next scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/bundles/BundleRequest.h"
#include "platform/bundles/BundleWriter.h"
#include "platform/bundles/Crc32.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "startup/CustomResourcesManagerAssetBundles.h"
#include "tests/startup/StartupFixture.h"
#include "tests/startup/StartupState.h"

namespace CustomCode::testing {
namespace {

namespace fs = std::filesystem;
using Downloader = CustomResourcesManagerAssetBundles;
using platform::LogType;

// Checks the content-bundle downloader, from its static text readouts to whole start-up runs. The
// fixture puts a real package and its info.json into the streaming assets. RunStart then starts
// the manager with bundles on, collects the published progress, speed and time, and runs frames
// until the next scene opens. The tests afterwards read the log, the cache and the opened bundles.
// Cached copies are kept by address and version, so the version in info.json decides between
// opening a cached copy and downloading.
TEST(BundleReadouts, SizeSpeedAndTimeReadAsAPlayerExpects) {
    struct SizeCase {
        double bytes;
        double size;
        SizeUnit unit;
    } sizes[] = {
        {5.0 * 1024 * 1024, 5, SizeUnit::MB},
        {2048, 2, SizeUnit::KB},
        {512, 512, SizeUnit::B},
        {1536, 1.5, SizeUnit::KB},
        {3.0 * 1024 * 1024 * 1024 * 1024, 3072, SizeUnit::GB},
    };
    for (const SizeCase& c : sizes) {
        double size = c.bytes;
        SizeUnit unit = SizeUnit::B;
        // Changes both arguments in place, dividing by 1024 for each unit. 1536 B becomes 1.5 KB,
        // and 3 TB stops at 3072 GB because GB is the largest unit. Dividing by powers of two is
        // exact here, so plain equality is enough.
        Downloader::ScaleSize(size, unit);
        EXPECT_EQ(size, c.size) << c.bytes;
        EXPECT_EQ(unit, c.unit) << c.bytes;
    }
    EXPECT_STREQ(Downloader::UnitName(SizeUnit::GB), "GB");

    // Speed is size times the share done over the time: 10 MB * 0.5 / 2 gives 2.5 MB/s. The rows
    // fit a rate worked out in megabytes with steps of 1024, and a rate below 1 shown in KB/s by a
    // factor of 1000: 500 KB is 0.48828 MB, hence 488.3 KB/s.
    struct SpeedCase {
        double size;
        SizeUnit unit;
        float p, t;
        const char* text;
    } speeds[] = {
        {10, SizeUnit::MB, 0.5f, 2, "2.5 MB/s"},
        {10, SizeUnit::MB, 0.1f, 2, "500 KB/s"},
        // A size in kilobytes is not taken for megabytes.
        {500, SizeUnit::KB, 1, 1, "488.3 KB/s"},
        {2, SizeUnit::GB, 0.5f, 10, "102.4 MB/s"},
    };
    for (const SpeedCase& c : speeds)
        EXPECT_EQ(Downloader::SpeedText(c.size, c.unit, c.p, 1, c.t), c.text) << c.text;

    // The time left is the elapsed time multiplied by the share left and divided by the share
    // done: 31.25 * 0.8 / 0.2 is 125 seconds, shown as 02:05.
    struct TimeCase {
        float p, t;
        const char* text;
    } times[] = {
        {0.5f, 40, "00:40"},
        {0.2f, 31.25f, "02:05"},
        {1, 7, "00:00"},
        // Nothing received yet: no time can be told (and nothing divides by zero).
        {0, 3, "--:--"},
    };
    for (const TimeCase& c : times) EXPECT_EQ(Downloader::TimeText(c.p, 1, c.t), c.text) << c.text;
}

class AssetBundlesTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The same folder the cached-version test spells out in its address for the Linux player.
        bundleDir = fs::path(assetsDir) / "streaming" / "AssetBundles" / "Linux";
        fs::create_directories(bundleDir);
        dataDir = skyfare_test::MakeTempDir("bundles-data");
        platform::Application::SetPersistentDataPath(dataDir);
        WriteBundle(1);
    }
    void TearDown() override {
        StartupTest::TearDown();
        // Removed after the base tear-down, so whatever that still does finds the directory in
        // place.
        fs::remove_all(dataDir);
    }

    // The package and a description of it with this version (and checksum, or its own).
    void WriteBundle(int version, std::optional<std::uint32_t> checksum = std::nullopt) {
        const std::string package = (bundleDir / "package").string();
        // Write returns an empty text on success. A fatal assertion leaves only this function, so
        // a test body that calls it would run on with the old info.json.
        ASSERT_EQ(platform::BundleWriter::Write(
                      package, {{"scenes/city.json", "{}"}, {"city/city.layout", "map\n"}}),
                  "");
        // Must follow the write, since it reads the finished file. value_or evaluates its argument
        // even when a checksum is given, so the package has to be readable either way.
        const std::uint32_t crc = checksum.value_or(*platform::Crc32OfFile(package));
        WriteInfo(R"({"size": )" + std::to_string(fs::file_size(package)) + R"(, "version": )" +
                  std::to_string(version) + R"(, "checksum": )" + std::to_string(crc) + "}");
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return;
    // an earlier description is overwritten.
    void WriteInfo(const std::string& text) { std::ofstream(bundleDir / "info.json") << text; }
    std::string Package() const { return (bundleDir / "package").string(); }

    // Starts the manager with bundles on and runs until the next scene is open (bounded).
    void RunStart() {
        // Subscribed before the manager starts, so that values published in the first frames are
        // not missed.
        Downloader::loadingProgress.Subscribe([this](float p) { progress.push_back(p); });
        Downloader::loadingSpeed.Subscribe([this](std::string s) { speeds.push_back(s); });
        Downloader::loadingTime.Subscribe([this](std::string t) { times.push_back(t); });
        StartManager([](CustomResourcesManager& m) {
            m.enableAssetBundles = true;
            m.assetBundlesNextSceneName = kGameScene;
        });
        // The limit of 100 frames turns a start that never finishes into a failed check below
        // instead of a hang.
        for (int i = 0; i < 100 && ActiveScene() != kGameScene; ++i) Frame();
        EXPECT_EQ(ActiveScene(), kGameScene);
        Frame();
    }

    fs::path bundleDir;
    std::string dataDir;
    // RunStart only appends to these lists. A test that starts twice clears the one it checks in
    // between.
    std::vector<float> progress;
    std::vector<std::string> speeds;
    std::vector<std::string> times;
};

TEST_F(AssetBundlesTest, AFirstStartDownloadsWithProgressAndOpensTheNextScene) {
    RunStart();
    EXPECT_TRUE(Logged(LogType::Log, "AssetBundle size: "));
    // The package's exact size is not fixed by the test, so either unit will do.
    EXPECT_TRUE(Logged(LogType::Log, "KB, version: 1") || Logged(LogType::Log, " B, version: 1"));
    EXPECT_TRUE(Logged(LogType::Log, "AssetBundle successfully cached: \n/city.json\n"));
    EXPECT_FALSE(progress.empty());
    // The three readouts are published together: one speed and one time for each progress value.
    EXPECT_EQ(speeds.size(), progress.size());
    EXPECT_EQ(times.size(), progress.size());
    EXPECT_EQ(Downloader::launchVersion, 1);
    EXPECT_FALSE(Downloader::launchCached);
    EXPECT_TRUE(platform::BundleCache::IsVersionCached(Downloader::outputPath + "/package", 1));
    EXPECT_NE(platform::AssetBundle::FindScene("city"), nullptr);
    // The downloader has gone; the manager stays.
    EXPECT_FALSE(Downloader::Instance);
    EXPECT_TRUE(CustomResourcesManager::Instance);
}

TEST_F(AssetBundlesTest, ACachedVersionIsOpenedWithoutProgressAndANewVersionDownloadsAgain) {
    // What an earlier launch left in the cache.
    platform::Application::platform(platform::RuntimePlatform::LinuxPlayer);
    const std::string address =
        platform::Application::streamingAssetsPath() + "/AssetBundles/Linux/package";
    {
        auto earlier = platform::BundleCache::LoadFromCacheOrDownload(address, 1, 0);
        // No frames run here, so the wait ends only through isDone itself.
        while (!earlier->isDone()) {
        }
        ASSERT_NE(earlier->assetBundle(), nullptr) << earlier->error();
        // Closes the bundle but leaves its cached copy, as the next check confirms; otherwise
        // FindScene could succeed without the start-up run.
        platform::AssetBundle::UnloadAllAssetBundles();
    }
    ASSERT_TRUE(platform::BundleCache::IsVersionCached(address, 1));
    RunStart();
    EXPECT_TRUE(Downloader::launchCached);
    EXPECT_TRUE(progress.empty());
    EXPECT_NE(platform::AssetBundle::FindScene("city"), nullptr);

    // The next launch of a raised version: the old copy is cleared, the new one downloaded.
    ResetStartupState();
    progress.clear();
    WriteBundle(2);
    RunStart();
    EXPECT_FALSE(Downloader::launchCached);
    EXPECT_FALSE(progress.empty());
    EXPECT_FALSE(platform::BundleCache::IsVersionCached(address, 1));
    EXPECT_TRUE(platform::BundleCache::IsVersionCached(address, 2));
}

TEST_F(AssetBundlesTest, ABrokenDescriptionKeepsTheDefaultsAndTheDownloadIsStillTried) {
    struct Case {
        const char* info;
        // The keys expected to be reported. A text that is not a number, a fraction and a negative
        // checksum are refused, while the text "3" is taken as version 3.
        std::vector<const char*> missing;
    } cases[] = {
        {"not json", {"size", "version", "checksum"}},
        {R"({"size": "big", "version": 2.5})", {"size", "version", "checksum"}},
        {R"({"size": 2048, "version": "3", "checksum": -1})", {"checksum"}},
    };
    for (const Case& c : cases) {
        ResetStartupState();
        logs.clear();
        // The first two cases both fall back to version 1, so without this the second would find
        // the first one's bundle in the cache.
        platform::BundleCache::ClearCache();
        WriteInfo(c.info);
        RunStart();
        for (const char* key : c.missing)
            EXPECT_TRUE(
                Logged(LogType::Error, std::string("Key '") + key + "' not found at info.json!\n"))
                << c.info << " " << key;
        // The exact count shows that no key is reported beyond the expected ones.
        EXPECT_EQ(CountLines(LogType::Error, "not found at info.json"),
                  static_cast<int>(c.missing.size()))
            << c.info;
        // Checksum 0 checks nothing but a whole, readable bundle: it is taken.
        EXPECT_TRUE(Logged(LogType::Log, "AssetBundle successfully cached")) << c.info;
    }
    // The log was cleared for each case, so this is the last one: 2048 bytes read as 2 KB.
    EXPECT_TRUE(Logged(LogType::Log, "AssetBundle size: 2 KB, version: 3"));
}

TEST_F(AssetBundlesTest, APackageThatFailsItsChecksumIsRefusedAndTheNextSceneStillOpens) {
    WriteBundle(1, 12345u);
    RunStart();
    EXPECT_TRUE(Logged(LogType::Error, "failed its checksum"));
    EXPECT_FALSE(Logged(LogType::Log, "successfully cached"));
    // A refused package must not stay in the cache, or the next start would take it as version 1.
    EXPECT_FALSE(platform::BundleCache::IsVersionCached(Downloader::outputPath + "/package", 1));
    EXPECT_EQ(platform::AssetBundle::FindScene("city"), nullptr);
}

TEST_F(AssetBundlesTest, WithoutADescriptionOrPackageTheNextSceneOpensFromWhatTheGameHas) {
    fs::remove_all(bundleDir);
    RunStart();
    EXPECT_TRUE(Logged(LogType::Error, "info.json"));
    EXPECT_TRUE(Logged(LogType::Error, "Cannot read the bundle"));
    // These are the defaults when no description can be read: size 0 and version 1.
    EXPECT_TRUE(Logged(LogType::Log, "AssetBundle size: 0 B, version: 1"));
}

TEST_F(AssetBundlesTest, ASecondDownloaderGoesAndLeavesTheObjectItWasAddedTo) {
    // The object a downloader sits on carries the start-up manager: only the component goes.
    platform::GameObject* first = platform::GameObject::Create("First");
    first->AddComponent<Downloader>();
    platform::GameObject* second = platform::GameObject::Create("Second");
    second->AddComponent<Downloader>();
    Frames(3);
    // One sequence ran: the first one's.
    EXPECT_EQ(CountLines(LogType::Log, "AssetBundle size: "), 1);
    // A second manager, by contrast, takes its whole object with it.
    EXPECT_FALSE(second->isDestroyed());
    EXPECT_EQ(second->GetComponent<Downloader>(), nullptr);
}

}  // namespace
}  // namespace CustomCode::testing
