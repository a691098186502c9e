// The game's content bundle served by skyfare-services with the streaming assets: launches
// with --bundles --streaming-assets http://... download it and open the city from it, find it
// cached next time, download a raised version again, and refuse a package whose bytes do not
// match its checksum while the city still opens.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/json/JsonNode.h"
#include "tests/support/AppConfigFile.h"
#include "tests/support/ServiceProcess.h"
#include "tests/support/TextFile.h"

#ifdef SKYFARE_GAME
namespace {

// Where the drone starts, east-west, in the shipped city, and in the test's bundle, whose start
// is two 8 m cells further west.
constexpr double kShippedStartX = 4;
constexpr double kBundleStartX = kShippedStartX - 16;

namespace fs = std::filesystem;
using platform::JsonNode;

class BundleService : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "bundle-service-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        const char* root = std::getenv("SKYFARE_ROOT");
        ASSERT_NE(root, nullptr);
        tree = root;
        // The served streaming assets: the shipped ones, the bundle the build packed among them.
        streaming = work / "streaming";
        fs::copy(tree / "assets/streaming", streaming, fs::copy_options::recursive);
        ASSERT_TRUE(fs::exists(streaming / "AssetBundles/Linux/package"));
        // A bundle whose city starts the drone two cells west of the shipped one's start, so
        // the state line tells which city was built.
        std::string layout = skyfare_test::ReadFile(tree / "assets/city/city.layout");
        layout = std::regex_replace(layout, std::regex(R"(\.\.D\.)"), "D...");
        content = work / "content";
        fs::create_directories(content / "city");
        fs::create_directories(content / "scenes");
        fs::create_directories(content / "drones");
        std::ofstream(content / "city/city.layout", std::ios::binary) << layout;
        fs::copy(tree / "assets/scenes/city.json", content / "scenes/city.json");
        fs::copy(tree / "assets/drones/models.json", content / "drones/models.json");
        Pack(4);
        log = work / "requests.jsonl";
    }
    void TearDown() override { fs::remove_all(work); }

    // Packs the test's city as the served bundle of this version.
    void Pack(int version) {
        const std::string command = std::string("'") + SKYFARE_TEST_BIN_DIR +
                                    "/skyfare-bundle' --root '" + content.string() + "' --out '" +
                                    (streaming / "AssetBundles/Linux").string() + "' --version " +
                                    std::to_string(version) +
                                    " scenes/city.json city/city.layout drones/models.json";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // One launch's state line (its log in game.err).
    JsonNode Launch(const std::string& url) {
        const fs::path out = work / "game.out";
        const std::string command =
            std::string("'") + SKYFARE_GAME + "' --headless --frames 60 --print-state --bundles " +
            "--streaming-assets " + url + " --data-dir '" + (work / "data").string() + "' > '" +
            out.string() + "' 2> '" + (work / "game.err").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << skyfare_test::ReadFile(work / "game.err");
        return JsonNode::Parse(skyfare_test::ReadFile(out));
    }
    // How many times the package was asked for so far.
    int PackageRequests() const {
        const std::string text = skyfare_test::ReadFile(log);
        int n = 0;
        for (auto at = text.find("/AssetBundles/Linux/package"); at != std::string::npos;
             at = text.find("/AssetBundles/Linux/package", at + 1))
            ++n;
        return n;
    }

    fs::path work, tree, streaming, content, log;
};

TEST_F(BundleService, TheCityComesFromTheServedBundleOnceAndFromTheCacheAfterwards) {
    skyfare_test::Service service({"--streaming", streaming.string(), "--log", log.string()});
    ASSERT_GT(service.port(), 0) << service.startError();
    skyfare_test::CopyAppConfigWithMainHost(streaming / "app_config.json",
                                            streaming / "app_config.json", service.Url());

    struct Step {
        const char* what;
        bool repack;  // the version is packed before the launch
        int version;
        bool cached;
        int packageRequests;
    } steps[] = {
        {"first launch", false, 4, false, 1},
        {"second launch", false, 4, true, 1},
        {"raised version", true, 5, false, 2},
        {"raised version again", false, 5, true, 2},
    };
    for (const Step& l : steps) {
        if (l.repack) Pack(l.version);
        const JsonNode state = Launch(service.Url());
        const std::string err = skyfare_test::ReadFile(work / "game.err");
        EXPECT_EQ(state["scene"].AsString(), "city") << l.what;
        EXPECT_EQ(state["bundle"]["cached"].AsBool(!l.cached), l.cached) << l.what << err;
        EXPECT_EQ(state["bundle"]["version"].AsInt(), l.version) << l.what;
        EXPECT_EQ(state["position"][0].AsDouble(), kBundleStartX)
            << l.what << ": the bundle's city";
        EXPECT_NE(err.find("City: built from the content bundle http://"), std::string::npos)
            << l.what;
        EXPECT_EQ(PackageRequests(), l.packageRequests) << l.what;
    }
    // Everything the launches read came over HTTP: the configuration files too.
    EXPECT_NE(skyfare_test::ReadFile(log).find("\"path\":\"/rova_project.txt\""),
              std::string::npos);
}

TEST_F(BundleService, APackageThatDoesNotMatchItsChecksumIsRefusedAndTheShippedCityOpens) {
    // One byte of the served package changed after its description was written.
    {
        std::fstream package(streaming / "AssetBundles/Linux/package",
                             std::ios::in | std::ios::out | std::ios::binary);
        package.seekp(60);
        package.put('\x55');
    }
    skyfare_test::Service service({"--streaming", streaming.string(), "--log", log.string()});
    ASSERT_GT(service.port(), 0) << service.startError();
    skyfare_test::CopyAppConfigWithMainHost(streaming / "app_config.json",
                                            streaming / "app_config.json", service.Url());
    for (int launch = 1; launch <= 2; ++launch) {
        const JsonNode state = Launch(service.Url());
        const std::string err = skyfare_test::ReadFile(work / "game.err");
        EXPECT_NE(err.find("failed its checksum"), std::string::npos) << err;
        EXPECT_EQ(state["scene"].AsString(), "city");
        EXPECT_FALSE(state["bundle"]["cached"].AsBool(true));
        // The shipped city: the drone at its own start.
        EXPECT_EQ(state["position"][0].AsDouble(), kShippedStartX);
        // Nothing was kept, so each launch asks again.
        EXPECT_EQ(PackageRequests(), launch);
    }
    if (fs::exists(work / "data/bundles"))
        for (const auto& entry : fs::recursive_directory_iterator(work / "data/bundles"))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(BundleService, ServesTheFilesOfItsFolderWholeAtAnyRateAndNothingOutsideIt) {
    std::ofstream(work / "secret.txt") << "not to be served";
    fs::create_symlink(work / "secret.txt", streaming / "link.txt");
    for (const char* rate : {"", "200000"}) {
        std::vector<std::string> args{"--streaming", streaming.string(), "--log", log.string()};
        if (*rate) args.insert(args.end(), {"--rate", rate});
        skyfare_test::Service service(args);
        ASSERT_GT(service.port(), 0) << service.startError();
        httplib::Client client("127.0.0.1", service.port());
        const auto info = client.Get("/AssetBundles/Linux/info.json");
        ASSERT_TRUE(info) << rate;
        EXPECT_EQ(info->status, 200);
        EXPECT_EQ(info->body, skyfare_test::ReadFile(streaming / "AssetBundles/Linux/info.json"));
        const auto package = client.Get("/AssetBundles/Linux/package");
        ASSERT_TRUE(package) << rate;
        EXPECT_EQ(package->body, skyfare_test::ReadFile(streaming / "AssetBundles/Linux/package"));
        for (const char* outside :
             {"/../secret.txt", "/%2e%2e/secret.txt", "/AssetBundles/../../secret.txt", "/link.txt",
              "/AssetBundles", "/missing.json"}) {
            const auto answer = client.Get(outside);
            ASSERT_TRUE(answer) << outside;
            EXPECT_EQ(answer->status, 404) << outside;
            EXPECT_EQ(answer->body.find("not to be served"), std::string::npos) << outside;
        }
    }
}

}  // namespace
#endif
