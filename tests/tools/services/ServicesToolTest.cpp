// skyfare-services run as a program on a free local port: what it serves from a folder, what it
// logs, what its options do to the answer, and the balancer client of the game against it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/core/Application.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "remote/balancer/GCCStaticData.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/config/RovaConfigRecords.h"
#include "tests/support/AppConfigFile.h"
#include "tests/support/FreePort.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ServiceProcess.h"
#include "tests/support/TextFile.h"

namespace {

namespace fs = std::filesystem;
using platform::JsonNode;
using skyfare_test::Service;

// Replaces the file's content. The temporary stream is closed when the statement ends, so a
// service asked right afterwards reads the complete text.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The log holds one JSON object per line, one for each logged request, in the order they came. A
// final newline adds no empty entry.
std::vector<std::string> LogLines(const fs::path& log) {
    std::vector<std::string> lines;
    std::istringstream in(skyfare_test::ReadFile(log));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives each test its own work directory, with an empty folder for balancer documents and a path
// for the request log.
class ServicesTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable string; the finished
        // unique name is then read from the same variable.
        std::string pattern = ::testing::TempDir() + "services-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        folder = work / "balancer";
        fs::create_directories(folder);
        log = work / "requests.jsonl";
        const char* root = std::getenv("SKYFARE_ROOT");
        ASSERT_NE(root, nullptr);
        tree = root;
    }
    void TearDown() override { fs::remove_all(work); }

    // Runs the program to its end with these arguments (a shell word list); its exit status
    // and everything it printed.
    std::pair<int, std::string> Run(const std::string& args) {
        const fs::path out = work / "run.out";
        const std::string command =
            std::string("'") + SKYFARE_SERVICES + "' " + args + " > '" + out.string() + "' 2>&1";
        const int raw = std::system(command.c_str());
        // Gives -1 when the shell could not be started or did not exit normally, so such a run
        // never matches an expected status.
        return {raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, skyfare_test::ReadFile(out)};
    }
    // Sends one request on a connection of its own. The result is empty when no answer came, so
    // callers assert on it before reading the status or body.
    static httplib::Result Post(const Service& service, const std::string& body,
                                const std::string& path = "/api/v1/get-config") {
        httplib::Client client(service.Url());
        return client.Post(path.c_str(), body, "application/json");
    }

    fs::path work;
    fs::path folder;
    fs::path log;
    fs::path tree;
};

// Ties three things together: the options the help names, the default port it states, and the
// address in the shipped app_config.json. Changing the default port in one place only breaks this
// test.
TEST_F(ServicesTool, HelpNamesEveryOptionAndTheShippedConfigurationUsesTheDefaultAddress) {
    const auto [status, out] = Run("--help");
    EXPECT_EQ(status, 0) << out;
    for (const char* option : {"--balancer", "--port", "--log", "--delay", "--status", "--broken",
                               "--clock-shift", "--help"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
    EXPECT_NE(out.find("default 8765"), std::string::npos) << out;
    const JsonNode appConfig =
        JsonNode::Parse(skyfare_test::ReadFile(tree / "assets/streaming/app_config.json"));
    EXPECT_EQ(appConfig["acs"]["main_acs_domain"].AsString(), "http://127.0.0.1:8765");
}

TEST_F(ServicesTool, BadUsageExitsWithTwo) {
    // Covers an unknown option, a missing value, text where a number belongs, numbers out of
    // range, trailing characters after a number and an empty path.
    for (const char* args : {"--bogus", "--port", "--port x", "--port 70000", "--delay -1",
                             "--delay 1e9", "--status 42", "--status 200x", "--log ''"}) {
        const auto [status, out] = Run(args);
        EXPECT_EQ(status, 2) << args << "\n" << out;
        EXPECT_NE(out.find("usage:"), std::string::npos) << args;
    }
    // The command line is well formed here and only the folder is absent, so the status is 1 and
    // not the 2 of a usage error.
    EXPECT_EQ(Run("--balancer '" + (work / "missing").string() + "'").first, 1);
}

TEST_F(ServicesTool, ServesTheDocumentOfTheRequestModeAndLogsEveryRequest) {
    // The two documents differ in their version, L or D, so an answer shows which file it was read
    // from.
    Write(folder / "live.json", R"({"offers": {"version": "L", "config": {}}})");
    Write(folder / "default.json", R"({"offers": {"version": "D", "config": {}}})");
    Service service({"--balancer", folder.string(), "--log", log.string()});
    ASSERT_GT(service.port(), 0) << service.startError();

    // One request with the status and a fragment of the answer expected for it; the loop over the
    // log below compares the bodies again by index.
    struct Case {
        std::string body;
        int status;
        std::string answer;  // part of the answer
    };
    // Mode "live" is answered from live.json and "test" from default.json. A mode shaped like a
    // path gets 400 instead of reaching the file system, and so does a body that is not JSON.
    const Case cases[] = {
        {R"({"mode": "live","uid": "u", "configs":[]})", 200, R"("version": "L")"},
        {R"({"mode": "test"})", 200, R"("version": "D")"},
        {R"({"mode": "../live"})", 400, "mode"},
        {"<html>", 400, "not a JSON object"},
    };
    for (const Case& c : cases) {
        const httplib::Result result = Post(service, c.body);
        ASSERT_TRUE(result) << c.body;
        EXPECT_EQ(result->status, c.status) << c.body;
        EXPECT_NE(result->body.find(c.answer), std::string::npos) << c.body << "\n" << result->body;
    }
    const httplib::Result other = httplib::Client(service.Url()).Get("/elsewhere");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    // The program is stopped before its log is read; status 0 shows that it ended in an orderly
    // way.
    EXPECT_EQ(service.Stop(), 0);

    const std::vector<std::string> lines = LogLines(log);
    // Four posts and one GET. The assertion also guards the indexing below, which would run past
    // the end of a shorter log.
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        const JsonNode line = JsonNode::Parse(lines[i]);
        EXPECT_EQ(line["method"].AsString(), "POST");
        EXPECT_EQ(line["path"].AsString(), "/api/v1/get-config");
        // The body is logged exactly as sent, for the two refused requests as well.
        EXPECT_EQ(line["body"].AsString(), cases[i].body);
        EXPECT_EQ(line["headers"]["Content-Type"].AsString(), "application/json");
        // httplib's server adds REMOTE_ADDR to the headers by itself; the client never sent it, so
        // the log must leave it out.
        EXPECT_FALSE(line["headers"].HasKey("REMOTE_ADDR")) << lines[i];
    }
    EXPECT_EQ(JsonNode::Parse(lines[4])["path"].AsString(), "/elsewhere");
}

TEST_F(ServicesTool, OptionsMakeTheAnswerSlowFailedOrBroken) {
    const std::string document = R"({"offers": {"version": "L", "config": {"a": [1, 2, 3]}}})";
    Write(folder / "live.json", document);
    // One set of options with the answer it should produce and the shortest time that answer may
    // take.
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string body;  // the whole answer, or a part of it for an error page
        double seconds;    // at least this long
    };
    // --broken cuts the document to the first half of its bytes and still answers 200, so a client
    // meets damaged JSON that looks like a success. --status replaces the document with an HTML
    // error page.
    const Case cases[] = {
        {{}, 200, document, 0},
        {{"--delay", "0.5"}, 200, document, 0.5},
        {{"--status", "503"}, 503, "<html>", 0},
        {{"--broken"}, 200, document.substr(0, document.size() / 2), 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--balancer", folder.string(), "--log", log.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // Each case starts a program of its own, which ends when service leaves the scope of the
        // loop body.
        Service service(args);
        ASSERT_GT(service.port(), 0) << service.startError();
        // Taken once the service is up, so the start of the program does not count towards the
        // delay.
        const auto start = std::chrono::steady_clock::now();
        const httplib::Result result = Post(service, R"({"mode": "live"})");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        // A 200 answer must match to the byte, which is what tells the halved document from the
        // whole one. Of an error page only a fragment is compared.
        if (c.status == 200)
            EXPECT_EQ(result->body, c.body);
        else
            EXPECT_NE(result->body.find(c.body), std::string::npos) << result->body;
        // Only a lower bound is checked, so a slow machine cannot fail the case; 0 accepts any
        // time.
        EXPECT_GE(seconds, c.seconds);
    }
}

TEST_F(ServicesTool, StopsAtOnceThoughAnAnswerIsStillDelayed) {
    Write(folder / "live.json", "{}");
    Service service({"--balancer", folder.string(), "--log", log.string(), "--delay", "60"});
    ASSERT_GT(service.port(), 0) << service.startError();
    // Post blocks until it has an answer, so it runs on a thread of its own. Its result is
    // dropped, as the connection may be cut when the service stops.
    std::thread client([&service] { Post(service, R"({"mode": "live"})"); });
    while (LogLines(log).empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The request is logged before its delay begins, so a line in the log means that an answer is
    // now pending and Stop meets a busy service.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(service.Stop(), 0);
    // Joined before the time is checked, so the bound covers the release of the client too. A
    // thread still joinable when destroyed would end the whole test program.
    client.join();
    // Five seconds is far below the 60 of the delay, so passing means that the pending wait was
    // broken off.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

// Reads the served world-clock time, which carries its offset, as a UTC moment.
std::optional<platform::DateTime> ServedClock(const Service& service, int* status = nullptr) {
    const httplib::Result result = httplib::Client(service.Url()).Get("/api/json/est/now");
    if (!result) return std::nullopt;
    // Stored before the body is looked at, so a caller learns the status even when the answer
    // holds no time and the function returns nothing.
    if (status) *status = result->status;
    // An error page is not JSON; TryParse turns it into an empty result instead of an exception.
    const std::optional<JsonNode> body = JsonNode::TryParse(result->body);
    if (!body || !(*body)["currentDateTime"].IsString()) return std::nullopt;
    const std::string text = (*body)["currentDateTime"].AsString();
    // The offset must be exactly -05:00, all year round. The length is tested first, since size()
    // - 6 on a shorter string would wrap around and make substr throw.
    if (text.size() < 6 || text.substr(text.size() - 6) != "-05:00") return std::nullopt;
    return platform::DateTime::TryParse(text);
}

TEST_F(ServicesTool, TheWorldClockServesTheMachinesTimeMovedByTheShift) {
    // One value for --clock-shift, null for leaving the option out, with the same shift in
    // seconds.
    struct Case {
        const char* shift;
        double seconds;
        bool streaming = false;  // a folder is served too, whose files must not hide the clock
    };
    // The units work out as 1d = 86400 s, -3h = -10800 s and 15m = 900 s, and a bare 90 means
    // seconds.
    for (const Case& c : {Case{nullptr, 0}, Case{"1d", 86400}, Case{"-3h", -10800}, Case{"90", 90},
                          Case{"15m", 900}, Case{"1d", 86400, true}}) {
        std::vector<std::string> args = {"--log", log.string()};
        if (c.shift) args.insert(args.end(), {"--clock-shift", c.shift});
        if (c.streaming) args.insert(args.end(), {"--streaming", work.string()});
        Service service(args);
        ASSERT_GT(service.port(), 0);
        // Taken just before the request, so the difference is the shift plus the time of one round
        // trip; the tolerance of 3 s leaves room for that.
        const platform::DateTime before = platform::DateTime::UtcNow();
        const std::optional<platform::DateTime> served = ServedClock(service);
        ASSERT_TRUE(served) << (c.shift ? c.shift : "no shift")
                            << (c.streaming ? " streaming" : "");
        EXPECT_NEAR((*served - before).TotalSeconds(), c.seconds, 3.0) << c.shift;
    }
    // A failing service fails the clock too.
    Service failing({"--log", log.string(), "--status", "503"});
    // Starts at 0, so the 503 checked below can only have come from an answer.
    int status = 0;
    EXPECT_FALSE(ServedClock(failing, &status));
    EXPECT_EQ(status, 503);
    // An option without a value, an unknown unit, a unit without a number, a shift that is too
    // large, and text after the unit.
    for (const char* args : {"--clock-shift", "--clock-shift 1y", "--clock-shift d",
                             "--clock-shift 40000d", "--clock-shift 1dd"})
        EXPECT_EQ(Run(args).first, 2) << args;
}

TEST_F(ServicesTool, ABodyPastTheLimitIsRefusedUnreadAndServingGoesOn) {
    Write(folder / "live.json", R"({"offers": {}})");
    Service service({"--balancer", folder.string(), "--log", log.string()});
    ASSERT_GT(service.port(), 0);
    // Leading spaces are legal in JSON, so this body of a little over 2 MiB would be a valid
    // request for live.json; its size is the only ground for the 413.
    const auto refused = Post(service, std::string(2 * 1024 * 1024, ' ') + R"({"mode": "live"})");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    // The same request without the padding is answered normally, so the refusal has left the
    // service in working order.
    const auto served = Post(service, R"({"mode": "live"})");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, R"({"offers": {}})");
    EXPECT_EQ(LogLines(log).size(), 1u) << "the refused body is not logged";
}

TEST_F(ServicesTool, IdleConnectionsDoNotKeepARealRequestWaiting) {
    Write(folder / "live.json", "{}");
    Service service({"--balancer", folder.string(), "--log", log.string()});
    ASSERT_GT(service.port(), 0);
    // Far more connections that never send a request than the program has workers.
    std::vector<int> idle;
    // Each connection is opened and then left silent. A server that ties a worker to each open
    // connection would have none left for the real request.
    for (int i = 0; i < 200; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(service.port()));
        // Port and address both go in network byte order, hence htons and htonl.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            idle.push_back(fd);
        else if (fd >= 0)
            close(fd);
    }
    // With fewer connections open the load would be lighter than intended, and a pass would prove
    // less.
    EXPECT_EQ(idle.size(), 200u);
    // The game waits 10 s for its answer; idle connections held that long would cost it.
    httplib::Client client(service.Url());
    // Ten seconds are granted both for connecting and for reading; past that the result is empty
    // and the assertion below fails.
    client.set_read_timeout(10, 0);
    client.set_connection_timeout(10, 0);
    const auto served =
        client.Post("/api/v1/get-config", R"({"mode": "live"})", "application/json");
    // Closed before the assertion, which returns from the test when it fails and would then leave
    // the descriptors open in the test process.
    for (const int fd : idle) close(fd);
    ASSERT_TRUE(served) << httplib::to_string(served.error());
    EXPECT_EQ(served->status, 200);
}

// The game's balancer client against the program on the sample folder, with the shipped
// app_config.json pointed at the program's port.
class ServicesToolAndClient : public platform::HeadlessEngineTest {
  protected:
    // The client keeps its state in statics, so they are reset before each test; otherwise a
    // document or build type from an earlier test would carry over.
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        GCCconfigsHandler::Reset();
        Tallivo::EventManager::Reset();
        RovaConfigsParser::RovaBuildParamsInside::Reset();
        std::string pattern = ::testing::TempDir() + "services-client-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        fs::create_directories(work / "assets" / "streaming");
        // Application gets an assets folder with nothing in its streaming part, so the client
        // finds just the files that a test puts there.
        platform::Application::SetAssetsPath((work / "assets").string());
        platform::Prefs::OpenFile((work / "data").string());
        const char* root = std::getenv("SKYFARE_ROOT");
        ASSERT_NE(root, nullptr);
        tree = root;
    }
    // The store is closed before its folder is deleted, and the engine goes down last, the reverse
    // of SetUp.
    void TearDown() override {
        platform::Prefs::Close();
        fs::remove_all(work);
        HeadlessEngineTest::TearDown();
    }
    // Writes a changed copy into the test's own assets; the shipped file is only read.
    void PointShippedConfigAt(const std::string& url) {
        skyfare_test::CopyAppConfigWithMainHost(tree / "assets/streaming/app_config.json",
                                                work / "assets/streaming/app_config.json", url);
    }

    fs::path work;
    fs::path tree;
};

TEST_F(ServicesToolAndClient, SampleDocumentsAreTakenForEachMode) {
    const fs::path log = work / "requests.jsonl";
    // No --balancer is given, so the service answers from its own sample documents.
    Service service({"--log", log.string()});
    ASSERT_GT(service.port(), 0) << service.startError();
    PointShippedConfigAt(service.Url());

    // The build type decides the mode that is asked for, and the version in each sample document
    // shows which one came back.
    const std::pair<const char*, const char*> cases[] = {{"release", "local-live-1"},
                                                         {"test", "local-test-1"}};
    for (const auto& [buildType, version] : cases) {
        // Clears the document of the round before, so that the second version has to come from a
        // new request.
        GCCconfigsHandler::Reset();
        GCCStaticData::url_timeOut = 5;
        RovaConfigsParser::RovaBuildParamsInside::build_type = buildType;
        GCCconfigsHandler::GCCConfigs();
        // Empty after a document was taken; the test without a service shows that a failure leaves
        // "error" here.
        EXPECT_EQ(GCCconfigsHandler::balancer_config, "") << buildType;
        EXPECT_EQ(GCCconfigsHandler::jsonNode["offers"]["version"].AsString(), version);
    }
    EXPECT_EQ(service.Stop(), 0);

    const std::vector<std::string> lines = LogLines(log);
    ASSERT_EQ(lines.size(), 2u);
    const JsonNode first = JsonNode::Parse(lines[0]);
    // The body is compared as raw text, spaces included. UID is read after both rounds, so the
    // match also shows that the player's id outlived the second Reset.
    EXPECT_EQ(first["body"].AsString(), "{\"mode\": \"live\",\"uid\": \"" + GCCconfigsHandler::UID +
                                            "\", \"configs\":[{\"provider\":\"offers\"}]}");
    // The client's header arrives under the name Content%20Type, not Content-Type; the pair of
    // checks pins this down as what the service has to accept.
    EXPECT_EQ(first["headers"]["Content%20Type"].AsString(), "application/json");
    EXPECT_FALSE(first["headers"].HasKey("Content-Type")) << lines[0];
}

TEST_F(ServicesToolAndClient, WithoutTheServiceTheShippedConfigurationFailsAtOnce) {
    // The default address with nothing listening on it is what a player without the program
    // has; a free port stands for it here, so a designer's running copy cannot answer.
    const int freePort = skyfare_test::FreePort();
    ASSERT_GT(freePort, 0);
    PointShippedConfigAt("http://127.0.0.1:" + std::to_string(freePort));
    // The fallback document is copied in by hand, because the test's assets start out empty;
    // without it there would be no "default" version to fall back on.
    fs::copy_file(tree / "assets/streaming" / GCCconfigsHandler::DEFAULT_FILE,
                  work / "assets/streaming" / GCCconfigsHandler::DEFAULT_FILE);
    const auto start = std::chrono::steady_clock::now();
    GCCconfigsHandler::GCCConfigs();
    // A refused connection must fail at once. The 2 s bound tells that from a client that waits
    // for its timeout.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    EXPECT_EQ(GCCconfigsHandler::balancer_config, "error");
    EXPECT_EQ(GCCconfigsHandler::jsonNode["offers"]["version"].AsString(), "default");
}

#ifdef SKYFARE_GAME
// The game's launches against the service, each a program of its own on a copy of the assets
// whose "app_config.json" names the service: the served document drives the offer windows and
// reaches analytics, and what is stored keeps serving when the service stops or answers junk.
TEST_F(ServicesTool, LaunchesStartFromTheServedDocumentAndKeepItWhenTheServiceFails) {
    // The game runs as a separate program and takes the folder through --assets, so the whole tree
    // is copied and the shipped one stays unchanged.
    const fs::path assets = work / "assets";
    fs::copy(tree / "assets", assets, fs::copy_options::recursive);
    // A schedule that opens the garage tip first, so the state line shows which one is in use.
    std::string served = skyfare_test::ReadFile(tree / "assets/services/balancer/live.json");
    // A version of its own tells the served document from the sample it was made from, in the
    // analytics as well as in the answer.
    served = std::regex_replace(served, std::regex("local-live-1"), "served-7");
    served = std::regex_replace(served, std::regex(R"("StartInterstitial": \["welcome"\])"),
                                R"("StartInterstitial": ["garage_tip"])");
    Write(folder / "live.json", served);
    Service service({"--balancer", folder.string(), "--log", log.string()});
    ASSERT_GT(service.port(), 0) << service.startError();
    const fs::path appConfig = assets / "streaming/app_config.json";
    // Source and target are the same file: the copy is rewritten in place to name the port this
    // service was given.
    skyfare_test::CopyAppConfigWithMainHost(appConfig, appConfig, service.Url());
    const fs::path data = work / "data";
    // One launch: its state line.
    auto launch = [&](const std::string& more = "", const fs::path& dataDir = {}) {
        // Each launch overwrites game.out and game.err, so the state line has to be read before
        // the next one starts.
        const fs::path out = work / "game.out";
        const std::string command =
            std::string("'") + SKYFARE_GAME + "' --headless --frames 60 --print-state --assets '" +
            assets.string() + "' --data-dir '" + (dataDir.empty() ? data : dataDir).string() +
            "' " + more + " > '" + out.string() + "' 2>" + (work / "game.err").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << skyfare_test::ReadFile(work / "game.err");
        return skyfare_test::ReadFile(out);
    };

    const fs::path recording = work / "first.txt";
    // Recorded so that the replay at the end can be compared with this state line, character for
    // character.
    const std::string first = launch("--record '" + recording.string() + "'");
    EXPECT_NE(first.find("\"offer\": \"garage_tip\""), std::string::npos) << first;
    std::vector<std::string> requests = LogLines(log);
    ASSERT_EQ(requests.size(), 1u);
    // Kept in a named string because the match results below hold iterators into it; they are used
    // again after the second launch.
    const std::string body = JsonNode::Parse(requests[0])["body"].AsString();
    // The expression must match the whole body, and its group captures the 36 characters of the
    // id.
    const std::regex exact(
        R"re(\{"mode": "live","uid": "([0-9a-f-]{36})", "configs":\[\{"provider":"offers"\}\]\})re");
    std::smatch id;
    ASSERT_TRUE(std::regex_match(body, id, exact)) << body;
    const std::string analytics = skyfare_test::ReadFile(data / "analytics.jsonl");
    EXPECT_NE(analytics.find("init balancer"), std::string::npos);
    // The first launch already reports the version it received, so the document has arrived before
    // this event is written.
    EXPECT_NE(analytics.find(R"(["init balancer", {"offers": "served-7"}])"), std::string::npos)
        << analytics;
    // Later events go out with the versions.
    EXPECT_NE(analytics.find(R"("args": [2, "city"], "customData": {"offers": "served-7"})"),
              std::string::npos)
        << analytics;

    // The next launch asks again with the same id.
    launch();
    requests = LogLines(log);
    ASSERT_EQ(requests.size(), 2u);
    // The second launch uses the same data folder, so the id has to come from what the first one
    // stored there.
    EXPECT_NE(JsonNode::Parse(requests[1])["body"].AsString().find(id[1].str()), std::string::npos);

    // An HTML page with status 200 is no document: the stored copy stays in use.
    Write(folder / "live.json", "<html><body>Gateway login</body></html>");
    // Status 200 is not enough for an answer to be taken. The page must not replace the stored
    // document, or the garage tip would be gone.
    EXPECT_NE(launch().find("\"offer\": \"garage_tip\""), std::string::npos);
    // Without the service, too.
    EXPECT_EQ(service.Stop(), 0);
    const std::string last = launch();
    EXPECT_NE(last.find("\"offer\": \"garage_tip\""), std::string::npos) << last;
    // Four launches have shared this data folder: two with the document served, one with the HTML
    // page and one without the service.
    EXPECT_NE(last.find("\"session\": 4,"), std::string::npos) << last;

    // The first launch replayed elsewhere, with no service at all, starts from what it received.
    EXPECT_EQ(launch("--replay '" + recording.string() + "'", work / "elsewhere"), first);
    // The first launch, the second and the one that got the HTML page; the launch after Stop and
    // the replay reached no service.
    EXPECT_EQ(LogLines(log).size(), 3u);
}
// The daily bonus against the served clock: paid once per day of that clock, whatever the
// machine's, and the coins saved in the store; without the clock nothing is paid.
TEST_F(ServicesTool, TheDailyBonusIsPaidOncePerDayOfTheServedClockIntoTheStore) {
    // The game rewrites nothing here, but launch changes app_config.json, so it works on a copy of
    // the assets.
    const fs::path assets = work / "assets";
    fs::copy(tree / "assets", assets, fs::copy_options::recursive);
    const fs::path appConfig = assets / "streaming/app_config.json";
    const fs::path data = work / "data";
    // One launch with the clock at this port: its "bonus" value and the stored balance.
    auto launch = [&](int port) {
        // Made from the shipped file each time and not from the last result, so a new port always
        // replaces the original address.
        skyfare_test::CopyAppConfigWithWorldClock(tree / "assets/streaming/app_config.json",
                                                  appConfig,
                                                  "http://127.0.0.1:" + std::to_string(port));
        const fs::path out = work / "game.out";
        const std::string command = std::string("'") + SKYFARE_GAME +
                                    "' --headless --frames 900 --print-state --assets '" +
                                    assets.string() + "' --data-dir '" + data.string() + "' > '" +
                                    out.string() + "' 2>" + (work / "game.err").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << skyfare_test::ReadFile(work / "game.err");
        const JsonNode state = JsonNode::Parse(skyfare_test::ReadFile(out));
        // Opened only after the game has exited, and closed again before the next launch opens the
        // same folder. The default of -1 tells a missing balance from one of zero.
        platform::Prefs::OpenFile(data.string());
        const int stored = platform::Prefs::GetInt("DronCoins", -1);
        platform::Prefs::Close();
        // The balance the game reports at its end and the one on disk must agree, so coins that
        // were never saved are noticed.
        EXPECT_EQ(state["coins"].AsInt(), stored);
        return std::make_pair(state["bonus"], stored);
    };
    // Turns the reported date into a moment, so that it can be compared with the machine's clock.
    const auto nextDay = [](const JsonNode& bonus) {
        return platform::DateTime::Parse(bonus["nextDaily"].AsString());
    };

    {
        Service clock({"--log", log.string()});
        ASSERT_GT(clock.port(), 0);
        const auto [first, coins] = launch(clock.port());
        EXPECT_EQ(first["paid"].AsInt(), 1) << first.ToString();
        // 400 coins without the bonus and 100 for the one payment.
        EXPECT_EQ(coins, 400 + 100);
        ASSERT_TRUE(first["nextDaily"].IsString()) << first.ToString();
        // Whole seconds with a Z: the date is reported in UTC, though the clock is served with an
        // offset of -05:00.
        EXPECT_TRUE(std::regex_match(first["nextDaily"].AsString(),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
        // The unshifted clock agrees with the machine's, so the next bonus lies 24 hours ahead;
        // 0.1 hours allows six minutes for the launch.
        EXPECT_NEAR((nextDay(first) - platform::DateTime::UtcNow()).TotalHours(), 24.0, 0.1);

        // The same day again: nothing.
        const auto [second, same] = launch(clock.port());
        EXPECT_EQ(second["paid"].AsInt(), 0) << second.ToString();
        EXPECT_EQ(same, 500);
        // A launch that pays nothing must not push the date on, or a player who comes back often
        // would never reach it.
        EXPECT_EQ(second["nextDaily"].AsString(), first["nextDaily"].AsString());
    }
    // The served clock a day on: due again, and the next one a day after that.
    {
        // A new service on the same data folder, so the date stored by the first launch is now
        // measured against a clock one day ahead.
        Service clock({"--log", log.string(), "--clock-shift", "1d"});
        ASSERT_GT(clock.port(), 0);
        const auto [shifted, coins] = launch(clock.port());
        EXPECT_EQ(shifted["paid"].AsInt(), 1) << shifted.ToString();
        EXPECT_EQ(coins, 600);
        // Measured from the machine's clock: 24 hours of shift plus 24 until the next bonus make
        // 48.
        EXPECT_NEAR((nextDay(shifted) - platform::DateTime::UtcNow()).TotalHours(), 48.0, 0.1);
    }
    // No clock: no bonus, no date, and the balance stays.
    const int refused = skyfare_test::FreePort();
    // Nothing listens on this port. The game must not fall back on the machine's clock, so it
    // names no date and pays nothing.
    const auto [none, coins] = launch(refused);
    EXPECT_TRUE(none["nextDaily"].IsNull()) << none.ToString();
    EXPECT_EQ(none["paid"].AsInt(), 0);
    // Still 500 + 100 from the shifted day: the stored balance survives a launch without the
    // clock.
    EXPECT_EQ(coins, 600);
}
#endif

}  // namespace
