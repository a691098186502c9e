// Where the city's data comes from: a loaded bundle that holds the scene "city", or, when none
// does or its city cannot be used, the assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/CityContent.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleWriter.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TextFile.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Loaded bundles outlive a single call and CityContent::Load() looks among them, so the fixture
// has to leave none loaded for the next test.
class CityContentTest : public platform::HeadlessEngineTest {
  protected:
    void TearDown() override {
        // Unloading comes before the directory is deleted, so no bundle is still loaded when its
        // package file goes.
        platform::AssetBundle::UnloadAllAssetBundles();
        fs::remove_all(dir);
        HeadlessEngineTest::TearDown();
    }
    // Loads a bundle of these entries, with the assets' drone models beside them.
    void LoadBundle(std::vector<platform::BundleWriter::Entry> entries) {
        fs::create_directories(dir);
        // The list is a by-value copy, so adding to it leaves the caller's table as it was. With
        // the models present each time, a failing case fails for its scene or layout alone.
        entries.emplace_back(
            "drones/models.json",
            skyfare_test::ReadFile(platform::Application::assetsPath() + "/drones/models.json"));
        const std::string path = (dir / "package").string();
        // Write gives its error as text, and an empty string means success.
        ASSERT_EQ(platform::BundleWriter::Write(path, entries), "");
        std::string error;
        auto bundle = platform::AssetBundle::Open(path, error);
        ASSERT_NE(bundle, nullptr) << error;
        platform::AssetBundle::Load(std::move(bundle), "http://127.0.0.1/package");
    }
    // The process id keeps test processes that run side by side out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("city-content-" + std::to_string(::getpid()));
};

constexpr const char* kScene = R"({"layout": "city/small.layout", "models": "drones/models.json"})";
// Three cells by three. That width tells this city from the one in the assets, which the second
// test expects to be wider than 3.
constexpr const char* kSmallCity = "cell 10\nstorey 4\nbase 10\nmap\n.P.\n.D.\n.P.\n";

TEST_F(CityContentTest, TheBundlesCityIsBuiltWhenOneHoldsIt) {
    // With nothing loaded the assets are used, so the true value further down can only come from
    // the bundle.
    EXPECT_FALSE(CityContent::Load().fromBundle);
    LoadBundle({{"scenes/city.json", kScene}, {"city/small.layout", kSmallCity}});
    const CityContent content = CityContent::Load();
    EXPECT_TRUE(content.fromBundle) << ::testing::PrintToString(Lines(platform::LogType::Error));
    EXPECT_EQ(content.source, "http://127.0.0.1/package");
    EXPECT_EQ(content.layout.width(), 3);
    EXPECT_FALSE(content.models.models.empty());
}

TEST_F(CityContentTest, ABundleCityThatCannotBeUsedGivesTheAssetsCityWithTheReason) {
    struct Case {
        const char* what;
        std::vector<platform::BundleWriter::Entry> entries;
        const char* reason;
    } cases[] = {
        {"layout missing", {{"scenes/city.json", kScene}}, "holds no city/small.layout"},
        {"layout broken",
         {{"scenes/city.json", kScene}, {"city/small.layout", "map\n.P.\n..\n"}},
         "city/small.layout:"},
        {"scene names nothing", {{"scenes/city.json", "[]"}}, "does not name"},
    };
    for (const Case& c : cases) {
        platform::AssetBundle::UnloadAllAssetBundles();
        // The closing message is the same in each case, so an error left from the case before
        // would satisfy Logged() here.
        logs.clear();
        LoadBundle(c.entries);
        const CityContent content = CityContent::Load();
        EXPECT_FALSE(content.fromBundle) << c.what;
        EXPECT_GT(content.layout.width(), 3) << c.what;
        EXPECT_TRUE(Logged(platform::LogType::Error, c.reason)) << c.what;
        EXPECT_TRUE(Logged(platform::LogType::Error, "the city of the assets is built instead"))
            << c.what;
    }
}

}  // namespace
}  // namespace content
