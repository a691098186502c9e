/*
 * Runs RovaNetwork against a local HTTP server and checks its text requests, file downloads, form
 * posts and log output. The fixture registers routes that echo, fail, stall or trickle, and each
 * test compares the returned text, the file on disk, the captured log lines and the count of
 * ErrorWebDownload events. RovaNetwork keeps its settings and last POST result in static members,
 * so SetUp and TearDown both call Reset. Handlers that must outwait the client block on the
 * release gate, which TearDown opens before it stops the server.
 */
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
#include "platform/net/HttpRequest.h"
#include "platform/net/Network.h"
#include "sdk/core/RovaNetwork.h"
#include "tests/platform/net/LocalHttpServer.h"
#include "tests/support/TextFile.h"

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
        // The process id keeps test processes running side by side apart; remove_all then clears
        // whatever an earlier process with the same id left behind.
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
            // The first call sends 300000 of the 600000 bytes, so the client has data to write.
            // The next one looks for the file up to 10000 times with 1 ms pauses, a limit that
            // lets the handler go on even if the file never appears.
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
                    // The gate opens only in TearDown, so the second half is held back while the
                    // client is still reading, and a completed transfer cannot pass for a stopped
                    // one.
                    release.WaitOpen();
                    std::string rest = Pattern(kFileSize - offset);
                    sink.write(rest.data(), rest.size());
                    return true;
                });
        });
        // Accepts the request and answers only when the gate opens.
        r.Post("/stalled", [this](const httplib::Request&, httplib::Response& res) {
            release.WaitOpen();
            res.set_content("late", "application/octet-stream");
        });
        // A slow but steady body: a block every kTrickleStep, kTrickleBlocks of them.
        r.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again until the declared 200 * 50 = 10000 bytes are out. Each
            // block restarts the letter pattern, so the result can be compared by size but not
            // with Pattern(10000).
            res.set_content_provider(kTrickleBlock * kTrickleBlocks, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(kTrickleStep);
                                         std::string block = Pattern(kTrickleBlock);
                                         sink.write(block.data(), block.size());
                                         return true;
                                     });
        });
        // A first few bytes, then silence until the gate opens.
        r.Get("/stalled-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kFileSize, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first 100 bytes go out at once and the next call
                                         // blocks, so the client meets an open connection that has
                                         // gone quiet, not an error.
                                         if (offset > 0) release.WaitOpen();
                                         std::string block =
                                             Pattern(offset == 0 ? 100 : kFileSize - offset);
                                         sink.write(block.data(), block.size());
                                         return true;
                                     });
        });
        // The routes are registered before Start, so no request is served while the table is still
        // changing.
        server.Start();
    }
    void TearDown() override {
        // A handler parked in WaitOpen can return only once the gate is open, so this has to come
        // before the server is stopped.
        release.Open();
        server.Stop();
        // Both handlers hold this fixture, which dies with the test.
        platform::Debug::logMessageReceived().Unsubscribe(logToken);
        RovaNetwork::Reset();
        fs::remove_all(dir);
    }

    // Limits short enough for a test to outlast them in a second or two. The transfer library
    // measures speed once per clock second, so a one-second low-speed window could give up on
    // a live transfer that has not been measured yet; two seconds cannot.
    static void ShortLimits() {
        // Plain requests get 300 ms as a time limit, while downloads are judged by speed: below
        // 1000 bytes per second over 2 seconds counts as stalled.
        RovaNetwork::requestTimeoutMs = 300;
        RovaNetwork::downloadLowSpeedBytes = 1000;
        RovaNetwork::downloadLowSpeedSeconds = 2;
    }
    bool AnyLogContains(const std::string& part) const {
        for (const auto& l : logs)
            if (l.message.find(part) != std::string::npos) return true;
        return false;
    }

    static std::string Pattern(size_t size) {
        std::string s(size, '\0');
        // The letters repeat every 26 bytes. A 256 KiB block leaves a remainder of 12, so a block
        // lost or written twice shifts the letters after it and shows up in a comparison.
        for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 26);
        return s;
    }
    bool Logged(const std::string& message, platform::LogType type) const {
        for (const auto& l : logs)
            if (l.message == message && l.type == type) return true;
        return false;
    }

    // Spans several 256 KiB blocks with a partial one at the end.
    static constexpr size_t kFileSize = 600000;
    // About 4 KB/s for 2.5 s: well above the shortened low-speed limit, longer than its
    // window and far longer than the shortened request time-out.
    static constexpr size_t kTrickleBlock = 200;
    static constexpr size_t kTrickleBlocks = 50;
    static constexpr auto kTrickleStep = std::chrono::milliseconds(50);
    fs::path dir;
    fs::path target;
    std::vector<LogLine> logs;
    platform::EventToken logToken = 0;
    int webErrors = 0;
    skyfare_test::Gate release;
    // Declared last and therefore destroyed first, while the gate and the target path that its
    // handlers use still exist.
    skyfare_test::LocalHttpServer server;
};

TEST_F(RovaNetworkTest, GetRequestSendsTheFixedUserAgentAndAppendsParams) {
    RovaNetwork::printDebug = true;
    const std::string url = server.Url("/agent");
    // The header's value itself begins with "User-Agent=". The params text is appended to the
    // address as given: a%20b travels escaped and the server decodes it to "a b".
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
    // Stopping the server turns the same request into a failed connection, which must look to the
    // caller just like an error status. TearDown stops the server again, so Stop has to bear a
    // second call.
    server.Stop();
    webErrors = 0;
    EXPECT_EQ(RovaNetwork::GetRequest(deadUrl, ""), "");
    EXPECT_EQ(webErrors, 1);
}

// A malformed address throws instead of giving empty text and does not raise the event, unlike the
// web failures in the previous test.
TEST_F(RovaNetworkTest, GetRequestWithAnUnusableAddressThrows) {
    EXPECT_THROW(RovaNetwork::GetRequest("no scheme here", ""), std::invalid_argument);
    EXPECT_EQ(webErrors, 0);
}

TEST_F(RovaNetworkTest, FileGetRequestWritesTheWholeAnswerToThePath) {
    const fs::path file = dir / "bundle.bin";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the download, which must replace it and not append to it.
    std::ofstream(file) << "old content that is longer than nothing";
    EXPECT_EQ(RovaNetwork::FileGetRequest(server.Url("/file"), "", file.string()),
              "Downloaded file : " + file.string());
    // 600000 bytes are two full blocks of 262144 and a last one of 75712, so the comparison covers
    // the partial block as well.
    EXPECT_EQ(skyfare_test::ReadFile(file), Pattern(kFileSize));
}

TEST_F(RovaNetworkTest, StopDownloadMidTransferDeletesTheFileAndClearsTheFlag) {
    // Set before the request, because the /stoppable handler polls this path while the download
    // runs.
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

// Blank, &, = and + become %20, %26, %3D and %2B, and the UTF-8 bytes D0 AF become %D0%AF, so a
// value cannot be read as extra fields. The route echoes the raw body, so the answer shows exactly
// what was sent and in which order.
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
    // The old value makes it visible whether a failed request clears the result. The server's own
    // text, "broken", must not end up there either.
    RovaNetwork::postRequestResult = "stale";
    EXPECT_EQ(RovaNetwork::PostRequest(server.Url("/fail"), {UrlParam{"a", "1"}}), "");
    EXPECT_EQ(RovaNetwork::postRequestResult, "");
}

TEST_F(RovaNetworkTest, PostToAStalledServerFailsWithinTheRequestTimeOut) {
    ShortLimits();
    RovaNetwork::postRequestResult = "stale";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RovaNetwork::PostRequest(server.Url("/stalled"), {UrlParam{"a", "1"}}), "");
    // The bound is wide, 5 s for a limit of 300 ms, which leaves room for a slow machine and still
    // tells a time-out from an endless wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(RovaNetwork::postRequestResult, "");
    EXPECT_TRUE(Logged("RovaNetwork: POST " + server.Url("/stalled") + " failed: Request timeout",
                       platform::LogType::Error));

    // The routine form ends the same way instead of waiting forever.
    RovaNetwork::postRequestResult = "stale";
    auto life = std::make_shared<char>();
    auto handle = platform::Routines::Start(
        life.get(), life,
        RovaNetwork::PostRequestRoutine(server.Url("/stalled"), {UrlParam{"k", "v"}}));
    const auto routineStart = std::chrono::steady_clock::now();
    // Stepping the runtime by hand drives the routine. The 20 s cap keeps a stuck one from hanging
    // the test, and the 5 s check below then fails.
    while (handle.running() &&
           std::chrono::steady_clock::now() - routineStart < std::chrono::seconds(20)) {
        platform::Runtime::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - routineStart, std::chrono::seconds(5));
    EXPECT_EQ(RovaNetwork::postRequestResult, "");
}

// The trickle lasts 50 * 50 ms = 2.5 s, far beyond the 300 ms request limit, yet has to succeed
// because about 4000 bytes per second is above the 1000 required. The stalled route sends 100
// bytes and then nothing, so it falls below that speed, and its partial file must be gone
// afterwards.
TEST_F(RovaNetworkTest, SlowSteadyDownloadCompletesWhileAStalledOneIsGivenUp) {
    ShortLimits();
    const fs::path slow = dir / "slow.bin";
    EXPECT_EQ(RovaNetwork::FileGetRequest(server.Url("/trickle"), "", slow.string()),
              "Downloaded file : " + slow.string());
    EXPECT_EQ(fs::file_size(slow), kTrickleBlock * kTrickleBlocks);

    const fs::path stalled = dir / "stalled.bin";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(RovaNetwork::FileGetRequest(server.Url("/stalled-file"), "", stalled.string()),
                 std::runtime_error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    EXPECT_FALSE(fs::exists(stalled));
}

// /file answers with 600000 bytes against a limit of 1000. The POST echo holds 33 characters of
// content type, a line break, "pad=" and 2000 letters, 2038 in all, so it goes over the limit too.
TEST_F(RovaNetworkTest, AnswerOverTheMemoryLimitFailsWithTheSizeError) {
    platform::HttpRequest::SetMaxTextBytes(1000);
    EXPECT_EQ(RovaNetwork::GetRequest(server.Url("/file"), ""), "");
    EXPECT_EQ(webErrors, 1);
    EXPECT_TRUE(AnyLogContains("failed: Answer too large"));

    RovaNetwork::postRequestResult = "stale";
    EXPECT_EQ(RovaNetwork::PostRequest(server.Url("/form"), {UrlParam{"pad", Pattern(2000)}}), "");
    EXPECT_EQ(RovaNetwork::postRequestResult, "");

    // A download goes to its file whatever its size.
    const fs::path file = dir / "large.bin";
    EXPECT_EQ(RovaNetwork::FileGetRequest(server.Url("/file"), "", file.string()),
              "Downloaded file : " + file.string());
    EXPECT_EQ(fs::file_size(file), kFileSize);
    // The limit is set through a static call and could outlast this test, so the default is put
    // back. The checks above are EXPECT, not ASSERT, so a failed one still lets the run get here.
    platform::HttpRequest::SetMaxTextBytes(platform::HttpRequest::kDefaultMaxTextBytes);
}

TEST_F(RovaNetworkTest, LoggedAddressesKeepQueryAndCredentialsOnlyInDebugOutput) {
    const std::string secretUrl = "http://user:pw@127.0.0.1:" + std::to_string(server.port());
    const std::string plainUrl = server.Url("");
    struct Case {
        bool debug;
        std::string shown;
    };
    // With printDebug off, the logged address has to lose both the user:pw@ part and the query;
    // with it on, both appear in full.
    for (const Case& c : {Case{false, plainUrl}, Case{true, secretUrl}}) {
        RovaNetwork::printDebug = c.debug;
        // Drops the lines of the previous pass, which could otherwise satisfy or spoil the checks
        // of this one.
        logs.clear();
        RovaNetwork::GetRequest(secretUrl + "/status/404", "?token=secret");
        RovaNetwork::PostRequest(secretUrl + "/fail?token=secret", {UrlParam{"a", "1"}});
        EXPECT_THROW(RovaNetwork::FileGetRequest(secretUrl + "/status/404", "?token=secret",
                                                 (dir / "x.bin").string()),
                     std::runtime_error);
        const std::string query = c.debug ? "?token=secret" : "";
        EXPECT_TRUE(Logged("RovaNetwork: GET " + c.shown + "/status/404" + query +
                               " failed: HTTP/1.1 404 Not Found",
                           platform::LogType::Error))
            << c.debug;
        EXPECT_TRUE(Logged("RovaNetwork: POST " + c.shown + "/fail" + query +
                               " failed: HTTP/1.1 500 Internal Server Error",
                           platform::LogType::Error))
            << c.debug;
        EXPECT_TRUE(Logged("RovaNetwork: Download of " + c.shown + "/status/404" + query +
                               " failed: HTTP/1.1 404 Not Found",
                           platform::LogType::Error))
            << c.debug;
        if (!c.debug) {
            // Searches every line of the pass, not just the three failures, so any other message
            // that shows the query or the password is caught as well.
            EXPECT_FALSE(AnyLogContains("secret") || AnyLogContains("pw@"));
        }
    }

    // An address that cannot be requested is named the same way, in the log and the error.
    RovaNetwork::printDebug = false;
    try {
        RovaNetwork::GetRequest("no scheme here", "?token=secret");
        ADD_FAILURE() << "an unusable address throws";
    } catch (const std::invalid_argument& e) {
        // The exception text names the address without the params, so the query does not travel on
        // with the error.
        EXPECT_STREQ(e.what(), "Invalid URI: no scheme here");
    }
    EXPECT_TRUE(
        Logged("RovaNetwork: Invalid request address: no scheme here", platform::LogType::Error));
}

TEST_F(RovaNetworkTest, PostRequestRoutineLeavesTheAnswerWithoutBlocking) {
    auto life = std::make_shared<char>();
    auto handle = platform::Routines::Start(
        life.get(), life,
        RovaNetwork::PostRequestRoutine(server.Url("/form"), {UrlParam{"k", "v"}}));
    // Step has not been called since Start, so the routine must still be waiting, however quickly
    // the local server answers.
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
    // The override is set through a static call, so it is lifted here to keep it from reaching
    // later tests in the same process.
    platform::Network::OverrideReachability(std::nullopt);
}

}  // namespace
