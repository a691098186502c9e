#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/net/Network.h"
#include "sdk/core/RovaNetwork.h"
#include "tests/platform/net/LocalHttpServer.h"

namespace {

using RovaUtils::RovaNetwork;
using RovaUtils::UrlParam;
namespace fs = std::filesystem;

struct LogLine {
    std::string message;
    platform::LogType type;
};

class RovaNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyfare-rovanet-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        RovaNetwork::Reset();
        logToken = platform::Debug::logMessageReceived().Subscribe(
            [this](const std::string& m, const std::string&, platform::LogType t) {
                logs.push_back({m, t});
            });
        RovaNetwork::ErrorWebDownload.Subscribe([this] { ++webErrors; });

        auto& r = server.routes();
        r.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent") + "|" +
                                req.get_header_value("Content-Type") + "|" +
                                req.get_param_value("q"),
                            "application/octet-stream");
        });
        r.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("error page", "application/octet-stream");
        });
        r.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "\n" + req.body,
                            "application/octet-stream");
        });
        r.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "application/octet-stream");
        });
        r.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Pattern(kFileSize), "application/octet-stream");
        });
        // Sends a first part, then asks the client to stop once its file exists.
        r.Get("/stoppable", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                kFileSize, "application/octet-stream",
                [this](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset == 0) {
                        std::string first = Pattern(kFileSize / 2);
                        sink.write(first.data(), first.size());
                        return true;
                    }
                    for (int i = 0; i < 10000 && !fs::exists(target); ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    RovaNetwork::StopDownload();
                    release.WaitOpen();
                    std::string rest = Pattern(kFileSize - offset);
                    sink.write(rest.data(), rest.size());
                    return true;
                });
        });
        server.Start();
    }
    void TearDown() override {
        release.Open();
        server.Stop();
        // Both handlers hold this fixture, which dies with the test.
        platform::Debug::logMessageReceived().Unsubscribe(logToken);
        RovaNetwork::Reset();
        fs::remove_all(dir);
    }

    static std::string Pattern(size_t size) {
        std::string s(size, '\0');
        for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 26);
        return s;
    }
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Logged(const std::string& message, platform::LogType type) const {
        for (const auto& l : logs)
            if (l.message == message && l.type == type) return true;
        return false;
    }

    // Spans several 256 KiB blocks with a partial one at the end.
    static constexpr size_t kFileSize = 600000;
    fs::path dir;
    fs::path target;
    std::vector<LogLine> logs;
    platform::EventToken logToken = 0;
    int webErrors = 0;
    skyfare_test::Gate release;
    skyfare_test::LocalHttpServer server;
};

TEST_F(RovaNetworkTest, GetRequestSendsTheFixedUserAgentAndAppendsParams) {
    RovaNetwork::printDebug = true;
    const std::string url = server.Url("/agent");
    EXPECT_EQ(RovaNetwork::GetRequest(url, "?q=a%20b"),
              "User-Agent=Mozilla/5.0 Firefox/1.0.7|application/x-www-form-urlencoded|a b");
    EXPECT_TRUE(Logged("RovaNetwork: Request to send : GET " + url + "?q=a%20b",
                       platform::LogType::Warning));
    EXPECT_EQ(webErrors, 0);
}

TEST_F(RovaNetworkTest, GetRequestWebFailureGivesEmptyTextAndRaisesErrorWebDownload) {
    for (const std::string path : {"/status/404", "/status/500"}) {
        webErrors = 0;
        EXPECT_EQ(RovaNetwork::GetRequest(server.Url(path), ""), "") << path;
        EXPECT_EQ(webErrors, 1) << path;
    }
    const std::string deadUrl = server.Url("/agent");
    server.Stop();
    webErrors = 0;
    EXPECT_EQ(RovaNetwork::GetRequest(deadUrl, ""), "");
    EXPECT_EQ(webErrors, 1);
}

TEST_F(RovaNetworkTest, GetRequestWithAnUnusableAddressThrows) {
    EXPECT_THROW(RovaNetwork::GetRequest("no scheme here", ""), std::invalid_argument);
    EXPECT_EQ(webErrors, 0);
}

TEST_F(RovaNetworkTest, FileGetRequestWritesTheWholeAnswerToThePath) {
    const fs::path file = dir / "bundle.bin";
    std::ofstream(file) << "old content that is longer than nothing";
    EXPECT_EQ(RovaNetwork::FileGetRequest(server.Url("/file"), "", file.string()),
              "Downloaded file : " + file.string());
    EXPECT_EQ(ReadFile(file), Pattern(kFileSize));
}

TEST_F(RovaNetworkTest, StopDownloadMidTransferDeletesTheFileAndClearsTheFlag) {
    target = dir / "partial.bin";
    EXPECT_EQ(RovaNetwork::FileGetRequest(server.Url("/stoppable"), "", target.string()), "");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(RovaNetwork::stopDownload);
}

TEST_F(RovaNetworkTest, FileGetRequestFailureThrowsAndLeavesNoFile) {
    const fs::path file = dir / "missing.bin";
    EXPECT_THROW(RovaNetwork::FileGetRequest(server.Url("/status/404"), "", file.string()),
                 std::runtime_error);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(webErrors, 0) << "only GetRequest raises ErrorWebDownload";
}

TEST_F(RovaNetworkTest, PostRequestSendsFieldsInOrderEncodedAndKeepsTheAnswer) {
    RovaNetwork::printDebug = true;
    const std::string answer = RovaNetwork::PostRequest(
        server.Url("/form"),
        {UrlParam{"uid", "a b&c"}, UrlParam{"mode", "live"}, UrlParam{"name", "\xD0\xAF=+"}});
    const std::string expected =
        "application/x-www-form-urlencoded\nuid=a%20b%26c&mode=live&name=%D0%AF%3D%2B";
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(RovaNetwork::postRequestResult, expected);
    EXPECT_TRUE(Logged("RovaNetwork: Auth result : " + expected, platform::LogType::Log));
}

TEST_F(RovaNetworkTest, FailedPostGivesEmptyResult) {
    RovaNetwork::postRequestResult = "stale";
    EXPECT_EQ(RovaNetwork::PostRequest(server.Url("/fail"), {UrlParam{"a", "1"}}), "");
    EXPECT_EQ(RovaNetwork::postRequestResult, "");
}

TEST_F(RovaNetworkTest, PostRequestRoutineLeavesTheAnswerWithoutBlocking) {
    auto life = std::make_shared<char>();
    auto handle = platform::Routines::Start(
        life.get(), life,
        RovaNetwork::PostRequestRoutine(server.Url("/form"), {UrlParam{"k", "v"}}));
    EXPECT_TRUE(handle.running()) << "the routine waits for the answer";
    EXPECT_EQ(RovaNetwork::postRequestResult, "");
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (handle.running() && std::chrono::steady_clock::now() < giveUp) {
        platform::Runtime::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(RovaNetwork::postRequestResult, "application/x-www-form-urlencoded\nk=v");
}

TEST(RovaNetworkConnectivity, ConnectedOverCarrierOrLocalNetworkOnly) {
    using platform::NetworkReachability;
    struct Case {
        NetworkReachability reach;
        bool connected;
    };
    for (const Case& c : {Case{NetworkReachability::NotReachable, false},
                          Case{NetworkReachability::ViaCarrierDataNetwork, true},
                          Case{NetworkReachability::ViaLocalAreaNetwork, true}}) {
        platform::Network::OverrideReachability(c.reach);
        EXPECT_EQ(RovaNetwork::IsConnected(), c.connected);
    }
    platform::Network::OverrideReachability(std::nullopt);
}

}  // namespace
