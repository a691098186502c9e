// The balancer client against an in-process service on a free local port: one request per
// process with the exact body and header, the installation id across launches, and the choice
// between the fresh answer, the stored copy and the shipped file when the service misbehaves.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "remote/balancer/GCCStaticData.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/config/RovaConfigRecords.h"
#include "tests/platform/net/LocalHttpServer.h"
#include "tests/support/AppConfigFile.h"
#include "tests/support/HeadlessEngine.h"

namespace {

namespace fs = std::filesystem;
using platform::JsonNode;
using platform::LogType;
using platform::Prefs;
using Clock = std::chrono::steady_clock;

// The POST handler in SetUp is registered for this path and is what fills received, so a request
// sent to another path would not show up in Requests().
constexpr const char* kPath = "/api/v1/get-config";

// Two providers, so that the order of the members counts.
std::string Document(const std::string& offersVersion, const std::string& dailyVersion,
                     int interval = 60) {
    // The versions are spliced in as raw JSON, so the caller chooses the type: Document(R"("7")",
    // "12") gives offers the string "7" and daily the number 12. Without its quotes a word such as
    // stored would make the whole text invalid.
    return R"({"offers": {"version": )" + offersVersion + R"(, "config": {"interval": )" +
           std::to_string(interval) +
           R"(, "title": "Sky", "rate": 1.5, "on": true, "cycle": [1, 2], "place": {"a": 1}}},)"
           R"( "daily": {"version": )" +
           dailyVersion + R"(, "config": {}}})";
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// next line runs. An existing file is replaced, and binary mode keeps the bytes exact for
// comparison with what the client stores.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// What the service does with the request.
enum class Serve { Document, Html, Empty, Garbage, NoConfig, MissingProvider, Status500, Hang };

// Copies taken from the request, because the request object belongs to the handler's call. Headers
// is a multimap whose lookups ignore case.
struct Received {
    std::string body;
    httplib::Headers headers;
};

// Each test gets its own directory and its own server. A test picks the reply by setting serve and
// answer before it calls the client, then looks at Requests(), Stored() and ReportedVersions().
class Balancer : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        ResetClient();
        // Set after ResetClient, which resets this same class. Relaunch keeps the same order.
        RovaConfigsParser::RovaBuildParamsInside::build_type = "release";

        // mkdtemp replaces the six X characters in place, so it needs a writable buffer rather
        // than a literal; afterwards pattern holds the real directory name.
        std::string pattern = ::testing::TempDir() + "balancer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        streaming = work / "assets" / "streaming";
        fs::create_directories(streaming);
        platform::Application::SetAssetsPath((work / "assets").string());
        // The settings live in a real place under work, so Relaunch can close them and read the
        // same data back.
        Prefs::OpenFile((work / "data").string());

        server.routes().Post(kPath, [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The inner block frees the mutex before Answer runs. With Serve::Hang, Answer
                // blocks, and a lock still held would make Requests() wait in the test thread.
                std::lock_guard<std::mutex> lock(mutex);
                received.push_back({req.body, req.headers});
            }
            Answer(res);
        });
        // Started before WriteAppConfig, which puts the address of the running server into
        // app_config.json.
        server.Start();
        WriteAppConfig(R"([{"provider": "offers"}, {"provider": "daily"}])");
        // The version "shipped" marks this source: the tests tell the fresh answer, the stored
        // copy and this file apart by their version values.
        Write(streaming / GCCconfigsHandler::DEFAULT_FILE, Document(R"("shipped")", "0"));
    }
    void TearDown() override {
        // Opened first, so that a handler still held by Serve::Hang can finish instead of blocking
        // its thread while the server stops.
        release.Open();
        // Tests that stop the server themselves reach this as a second call, so Stop has to accept
        // one.
        server.Stop();
        // Closed before the directory that holds the settings is removed.
        Prefs::Close();
        ResetClient();
        fs::remove_all(work);
        HeadlessEngineTest::TearDown();
    }

    // Everything a new launch starts without (the settings file stays).
    static void ResetClient() {
        // The client keeps its state in static members, which would otherwise carry over from one
        // test, or one simulated launch, to the next.
        GCCconfigsHandler::Reset();
        Tallivo::EventManager::Reset();
        RovaConfigsParser::RovaBuildParamsInside::Reset();
        // A second of waiting stands for the ten of the app.
        GCCStaticData::url_timeOut = 1;
    }
    // Plays a new process: the static state is cleared and the same settings are opened again. The
    // server and received are left alone, so Requests() counts over both launches.
    void Relaunch() {
        Prefs::Close();
        ResetClient();
        RovaConfigsParser::RovaBuildParamsInside::build_type = "release";
        Prefs::OpenFile((work / "data").string());
    }

    // providers is a raw JSON array, and its order is the order in which the tests expect the
    // versions to be reported. The reserve domain is not this server, so a request sent there
    // would not appear in Requests().
    void WriteAppConfig(const std::string& providers) {
        Write(streaming / "app_config.json",
              R"({"acs": {"main_acs_domain": ")" + server.Url("") +
                  R"(", "reserve_acs_domain": "http://127.0.0.1:9", "options": )" + providers +
                  R"(}, "build_params": {"build_type": "release", "inner_id": "t",)"
                  R"( "available_languages": ["EN"]}})");
    }
    // A copy stored by an earlier launch of this very version.
    static void StoreCopy(const std::string& document) {
        // The version goes in beside the document. With a different version the client takes the
        // launch for an app update and drops the copy, as the offline update test shows.
        Prefs::SetString(GCCconfigsHandler::STORAGE_KEY, document);
        Prefs::SetString(GCCStaticData::VERSION_APP_KEY, GCCStaticData::version_app);
        Prefs::Save();
    }

    // Runs on the server's side while the test waits in the client, so serve and answer must be
    // set before the call. Cases that leave the status alone go out as 200.
    void Answer(httplib::Response& res) {
        switch (serve) {
            case Serve::Document:
                res.set_content(answer, "application/json");
                break;
            case Serve::Html:
                res.set_content("<html><body>Please log in to the network</body></html>",
                                "text/html");
                break;
            case Serve::Empty:
                res.set_content("", "application/json");
                break;
            case Serve::Garbage:
                // The outermost brace closes at the last character, so the first half of a
                // document is never complete JSON.
                res.set_content(answer.substr(0, answer.size() / 2), "application/json");
                break;
            case Serve::NoConfig:
                // daily is complete and offers lacks just its config, so one incomplete provider
                // must be enough to refuse the answer.
                res.set_content(R"({"offers": {"version": "9"}, "daily": {"version": "9",)"
                                R"( "config": {}}})",
                                "application/json");
                break;
            case Serve::MissingProvider:
                // The provider that is present is complete; the fault is that daily, listed in
                // app_config.json, is absent.
                res.set_content(R"({"offers": {"version": "9", "config": {}}})",
                                "application/json");
                break;
            case Serve::Status500:
                // The body is a valid document, so the status alone can be the reason to refuse
                // it.
                res.status = 500;
                res.set_content(answer, "application/json");
                break;
            case Serve::Hang:
                // Held until the test or TearDown opens the gate. The reply after that is valid,
                // which leaves lateness as the one thing wrong with it.
                release.WaitOpen();
                res.set_content(answer, "application/json");
                break;
        }
    }

    // Returns a copy made under the lock, so the caller can index it while the server may still be
    // adding requests.
    std::vector<Received> Requests() {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }
    static std::string Stored() { return Prefs::GetString(GCCconfigsHandler::STORAGE_KEY); }
    // The versions "init balancer" reported, as "provider=version" in order.
    static std::vector<std::string> ReportedVersions() {
        // Values of every matching event are appended, so comparing with an exact list also proves
        // that the event was sent once: a second one would give four entries instead of two.
        // Without a cached list the result is empty.
        std::vector<std::string> out;
        const auto& cached = Tallivo::EventManager::cachedLogEvents;
        if (!cached) return out;
        for (const auto& event : *cached) {
            if (event.name != GCCconfigsHandler::INIT_EVENT || !event.data) continue;
            for (const auto& [key, value] : *event.data) out.push_back(key + "=" + value);
        }
        return out;
    }
    // Takes a plain function pointer, which a static method such as GCCConfigs fits. The steady
    // clock is not moved by changes of the system time.
    double SecondsOf(void (*call)()) {
        const auto start = Clock::now();
        call();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    fs::path work;
    fs::path streaming;
    skyfare_test::LocalHttpServer server;
    // Holds back the handlers that must not answer in time, both those of the service and those of
    // the stalled assets.
    skyfare_test::Gate release;
    // Guards received, which the server's handler fills and the test reads.
    std::mutex mutex;
    std::vector<Received> received;
    Serve serve = Serve::Document;
    // The string "7" and the number 12 are told apart from the stored and shipped versions, and
    // check that both JSON types are reported as plain text.
    std::string answer = Document(R"("7")", "12");
};

TEST_F(Balancer, OneRequestPerProcessWithTheExactBodyAndHeader) {
    GCCconfigsHandler::GCCConfigs();
    // The repeated call must send nothing, which the count of one request below checks.
    GCCconfigsHandler::GCCConfigs();

    const std::vector<Received> requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(std::regex_match(GCCconfigsHandler::UID,
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
                                            "[0-9a-f]{12}")))
        << GCCconfigsHandler::UID;
    // Compared as text and not as parsed JSON, so the uneven spacing after the colons and commas
    // counts too. The providers stand in the order of app_config.json.
    EXPECT_EQ(requests[0].body, "{\"mode\": \"live\",\"uid\": \"" + GCCconfigsHandler::UID +
                                    "\", \"configs\":[{\"provider\":\"offers\"},"
                                    "{\"provider\":\"daily\"}]}");
    const httplib::Headers& headers = requests[0].headers;
    // The name is checked with its percent sequence as literal characters. The last check makes
    // sure that the ordinary spelling, in whatever case, is not sent as well.
    ASSERT_EQ(headers.count("Content%20Type"), 1u);
    EXPECT_EQ(headers.find("Content%20Type")->second, "application/json");
    EXPECT_EQ(headers.count("Content-Type"), 0u);
}

TEST_F(Balancer, ModeFollowsTheBuildType) {
    // Just "release" gives "live"; other values, the empty one included, give "test".
    const std::pair<const char*, const char*> cases[] = {
        {"release", "live"}, {"test", "test"}, {"screenshot", "test"}, {"", "test"}};
    for (const auto& [buildType, mode] : cases) {
        // Each round needs a reset, because a second pass in the same process sends no request.
        // received keeps growing, so the newest entry is the one to read.
        ResetClient();
        RovaConfigsParser::RovaBuildParamsInside::build_type = buildType;
        GCCconfigsHandler::GCCConfigs();
        ASSERT_FALSE(Requests().empty());
        EXPECT_EQ(JsonNode::Parse(Requests().back().body)["mode"].AsString(), mode) << buildType;
    }
}

TEST_F(Balancer, BodyGoesOutAsAscii) {
    // Six Cyrillic letters take twelve bytes in UTF-8 but must arrive as six question marks, one
    // for each letter and not one for each byte.
    WriteAppConfig(R"([{"provider": "офферы"}])");
    GCCconfigsHandler::GetConfigs();
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_NE(Requests()[0].body.find(R"("configs":[{"provider":"??????"}])"), std::string::npos)
        << Requests()[0].body;
}

TEST_F(Balancer, InstallationIdStaysTheSameOnTheNextLaunch) {
    GCCconfigsHandler::GCCConfigs();
    const std::string first = GCCconfigsHandler::UID;
    Relaunch();
    GCCconfigsHandler::GCCConfigs();

    ASSERT_EQ(Requests().size(), 2u);
    // 32 hex digits and 4 hyphens make 36. Without this check two empty ids would also count as
    // the same id.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(GCCconfigsHandler::UID, first);
    EXPECT_EQ(JsonNode::Parse(Requests()[1].body)["uid"].AsString(), first);
}

TEST_F(Balancer, FreshAnswerReplacesTheStoredCopyAndItsVersionsAreReported) {
    // These versions differ from those of the answer, so a copy left in place would show in the
    // checks below.
    StoreCopy(Document(R"("old")", "1"));
    GCCconfigsHandler::GCCConfigs();

    EXPECT_EQ(GCCconfigsHandler::default_storage_configs_load, answer);
    // Empty after a good answer; the failure tests expect "error" here.
    EXPECT_EQ(GCCconfigsHandler::balancer_config, "");
    EXPECT_EQ(Stored(), answer);
    EXPECT_EQ(ReportedVersions(), (std::vector<std::string>{"offers=7", "daily=12"}));
    ASSERT_TRUE(Tallivo::EventManager::custoData);
    EXPECT_EQ(*Tallivo::EventManager::custoData,
              (Tallivo::EventData{{"offers", "7"}, {"daily", "12"}}));
    EXPECT_TRUE(GCCStaticData::one_call);
}

TEST_F(Balancer, VersionsAreReadByNameAndByPositionWhereTheNamesAreNotThere) {
    const struct {
        const char* what;
        Serve serve;  // Html: the request fails and the shipped file is used
        std::string document;
        // Reading by position would give "offers=12" in the last case, because daily comes first
        // there. The expected empty version shows that a name found in the document wins even when
        // its version is missing.
        std::string offers = "offers=7";  // what is reported for "offers"
    } cases[] = {
        {"an answer listing the providers in another order", Serve::Document,
         R"({"daily": {"version": "12", "config": {}}, "offers": {"version": "7", "config": {}}})"},
        {"a shipped file whose members have other names", Serve::Html,
         R"({"first": {"version": "7", "config": {}}, "second": {"version": 12, "config": {}}})"},
        {"a shipped file naming one provider, without its version", Serve::Html,
         R"({"daily": {"version": "12", "config": {}}, "offers": {"config": {}}})", "offers="},
    };
    for (const auto& c : cases) {
        Relaunch();
        // The settings survive Relaunch, so the document stored by the round before would
        // otherwise be used in place of the shipped file.
        Prefs::DeleteKey(GCCconfigsHandler::STORAGE_KEY);
        serve = c.serve;
        answer = c.document;
        // The same text goes into the answer and the shipped file, and serve decides which of them
        // the client takes.
        Write(streaming / GCCconfigsHandler::DEFAULT_FILE, c.document);
        GCCconfigsHandler::GCCConfigs();
        EXPECT_EQ(Stored(), c.document) << c.what;
        // offers comes first in each case, following app_config.json and not the document. With
        // the members "first" and "second" no name matches, so position decides: the first gives 7
        // to offers, the second gives 12 to daily.
        EXPECT_EQ(ReportedVersions(), (std::vector<std::string>{c.offers, "daily=12"})) << c.what;
    }
}

TEST_F(Balancer, AGivenDocumentIsUsedWithoutAskingTheService) {
    StoreCopy(Document(R"("old")", "1"));
    const std::string given = Document(R"("replayed")", "3");
    GCCconfigsHandler::givenDocument = given;
    GCCconfigsHandler::GCCConfigs();

    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(GCCconfigsHandler::DocumentInUse(), given);
    EXPECT_EQ(GCCconfigsHandler::GetParamToInt("offers", "interval"), 60);
    EXPECT_EQ(ReportedVersions(), (std::vector<std::string>{"offers=replayed", "daily=3"}));
    // The player's copy is not the replay's to replace.
    EXPECT_EQ(Stored(), Document(R"("old")", "1"));
}

TEST_F(Balancer, AGivenDocumentThatIsNoConfigurationDocumentIsRefusedAndNothingIsStored) {
    // The interval of 45 marks this copy, since Document writes 60 by default, as it does in the
    // shipped file.
    const std::string copy = Document(R"("stored")", "3", 45);
    // In turn: no JSON, JSON that is no object, daily missing, and offers without a version. The
    // last is stricter than for the shipped file, where a missing version is reported as empty.
    const char* given[] = {"garbage{{{", "[]", R"({"offers": {"version": "1", "config": {}}})",
                           R"({"offers": {"config": {}}, "daily": {"version": 1, "config": {}}})"};
    for (const char* text : given) {
        SCOPED_TRACE(text);
        Relaunch();
        // Cleared so that the error found below comes from this round and not from an earlier one.
        logs.clear();
        StoreCopy(copy);
        // Set after Relaunch, whose reset clears the state of the handler.
        GCCconfigsHandler::givenDocument = text;
        GCCconfigsHandler::GCCConfigs();

        EXPECT_TRUE(Requests().empty());
        EXPECT_TRUE(Logged(LogType::Error, "the given configuration document is not one"));
        EXPECT_EQ(GCCconfigsHandler::balancer_config, "error");
        // The stored copy serves, as after a failed request, and stays as it was.
        EXPECT_EQ(GCCconfigsHandler::DocumentInUse(), copy);
        EXPECT_EQ(GCCconfigsHandler::GetParamToInt("offers", "interval"), 45);
        EXPECT_EQ(Stored(), copy);
    }
}

TEST_F(Balancer, GettersReadTheDocumentAndGiveFallbacksForMissingParameters) {
    GCCconfigsHandler::GCCConfigs();
    // The string getter returns the value as JSON text, so a string keeps its quotes and the
    // number 60 comes back as "60".
    EXPECT_EQ(GCCconfigsHandler::GetParamToString("offers", "title"), "\"Sky\"");
    EXPECT_EQ(GCCconfigsHandler::GetParamToInt("offers", "interval"), 60);
    EXPECT_FLOAT_EQ(GCCconfigsHandler::GetParamFloat("offers", "rate"), 1.5f);
    EXPECT_TRUE(GCCconfigsHandler::GetParamBool("offers", "on"));
    EXPECT_EQ(GCCconfigsHandler::GetParamObject("offers", "place").ToString(), R"({"a":1})");
    EXPECT_EQ(GCCconfigsHandler::GetParamJSONArray("offers", "cycle").ToString(), "[1,2]");
    // Checked before the missing names are asked for, because each of those logs an error.
    EXPECT_TRUE(Lines(LogType::Error).empty());

    // A missing string reads "error" and has its own log message. The five other getters share a
    // second message, one line for each call, which makes the count of 5 at the end. An unknown
    // provider is handled like an unknown parameter.
    EXPECT_EQ(GCCconfigsHandler::GetParamToString("offers", "nope"), "error");
    EXPECT_TRUE(Logged(LogType::Error, "Ненайдет \"nope\" параметр"));
    EXPECT_EQ(GCCconfigsHandler::GetParamToInt("daily", "nope"), 0);
    EXPECT_EQ(GCCconfigsHandler::GetParamFloat("nobody", "nope"), 0.0f);
    EXPECT_FALSE(GCCconfigsHandler::GetParamBool("offers", "nope"));
    EXPECT_EQ(GCCconfigsHandler::GetParamObject("offers", "nope").ToString(), "\"\"");
    EXPECT_EQ(GCCconfigsHandler::GetParamJSONArray("offers", "nope").ToString(), "[]");
    EXPECT_EQ(CountLines(LogType::Error, "Не Найден \"nope\" параметр"), 5);
}

TEST_F(Balancer, IntegerGetterReadsTheStoredDocumentAtEachCall) {
    GCCconfigsHandler::GCCConfigs();
    // Changes the saved text and leaves the parsed document alone. The integer getter then sees 45
    // while the string getter still gives 60, so the two can differ when the settings are written
    // directly.
    Prefs::SetString(GCCconfigsHandler::STORAGE_KEY, Document(R"("7")", "12", 45));
    EXPECT_EQ(GCCconfigsHandler::GetParamToInt("offers", "interval"), 45);
    EXPECT_EQ(GCCconfigsHandler::GetParamToString("offers", "interval"), "60");
}

// A request that fails in any way leaves the stored copy in place and in use.
struct Failure {
    const char* name;
    Serve serve;
    bool stopped;  // the service is not running: the connection is refused
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Failure. Without it a failing case would be printed as raw bytes.
void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class BalancerFailure : public Balancer, public ::testing::WithParamInterface<Failure> {};

TEST_P(BalancerFailure, KeepsAndUsesTheStoredCopy) {
    const std::string copy = Document(R"("stored")", "3");
    StoreCopy(copy);
    serve = GetParam().serve;
    // app_config.json already holds the address, so the client still tries it and finds nothing
    // listening.
    if (GetParam().stopped) server.Stop();

    const double seconds = SecondsOf(&GCCconfigsHandler::GCCConfigs);

    EXPECT_EQ(GCCconfigsHandler::default_storage_configs_load, "error");
    EXPECT_EQ(GCCconfigsHandler::balancer_config, "error");
    EXPECT_EQ(Stored(), copy);
    // The parsed document must come from the copy: the answer would give "7" and the shipped file
    // "shipped".
    EXPECT_EQ(GCCconfigsHandler::jsonNode["offers"]["version"].AsString(), "stored");
    EXPECT_EQ(ReportedVersions(), (std::vector<std::string>{"offers=stored", "daily=3"}));
    if (GetParam().serve == Serve::Hang) {
        // Given up on wall-clock time, though the game clock never moved.
        EXPECT_GE(seconds, 1.0);
        // url_timeOut is 1 here, so the wait lasts at least one second; the rest is room for a
        // slow machine.
        EXPECT_LT(seconds, 3.0);
        EXPECT_TRUE(Logged(LogType::Log, "timeOut превышен"));
    } else {
        // Below the one-second limit, so the failure was noticed from the reply or the refused
        // connection and not by waiting for the time to run out.
        EXPECT_LT(seconds, 0.9) << "fails at once";
        EXPECT_FALSE(Logged(LogType::Log, "timeOut превышен"));
    }
    // A service that is not there is told in one calm line naming the document used; an answer
    // that is no document is a fault of the service and stays an error.
    const bool unanswered = GetParam().stopped || GetParam().serve == Serve::Hang;
    EXPECT_EQ(Logged(LogType::Log, "the stored configuration is used"), unanswered);
    if (GetParam().stopped) {
        EXPECT_EQ(CountLines(LogType::Log, "GCCconfigsHandler"), 1);
        EXPECT_TRUE(Lines(LogType::Warning).empty());
        EXPECT_TRUE(Lines(LogType::Error).empty());
    }
}

// The lambda turns each name into the end of the test's name, so names must be unique and made of
// letters and digits. ServiceStopped lists Serve::Document, but with the server down that reply is
// not reached.
INSTANTIATE_TEST_SUITE_P(
    Answers, BalancerFailure,
    ::testing::Values(Failure{"ServiceStopped", Serve::Document, true},
                      Failure{"Hanging", Serve::Hang, false},
                      Failure{"HtmlPageWithStatus200", Serve::Html, false},
                      Failure{"EmptyBodyWithStatus200", Serve::Empty, false},
                      Failure{"BrokenBodyWithStatus200", Serve::Garbage, false},
                      Failure{"ProviderWithoutConfig", Serve::NoConfig, false},
                      Failure{"ProviderMissing", Serve::MissingProvider, false},
                      Failure{"Status500", Serve::Status500, false}),
    [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

TEST_F(Balancer, WithoutAStoredCopyTheShippedFileIsStoredAndUsed) {
    // The settings are new in each test and nothing was stored, so a failed request leaves the
    // shipped file as the one source.
    serve = Serve::Html;
    GCCconfigsHandler::GCCConfigs();
    EXPECT_EQ(Stored(), Document(R"("shipped")", "0"));
    EXPECT_EQ(ReportedVersions(), (std::vector<std::string>{"offers=shipped", "daily=0"}));
}

TEST_F(Balancer, AStoredCopyThatNoLongerDecodesOrFitsIsTreatedAsAbsent) {
    // Cut off; JSON of another shape: either would serve at every launch with the service down.
    const char* copies[] = {"{\"offers\": {\"version\": \"cut", "[1, 2]", R"({"offers": 1})",
                            R"({"offers": {"version": "1", "config": {}}})"};
    for (const char* copy : copies) {
        SCOPED_TRACE(copy);
        Relaunch();
        // StoreCopy also writes the current version, so the copy is dropped for its content and
        // not because of an app update.
        StoreCopy(copy);
        serve = Serve::Html;
        GCCconfigsHandler::GCCConfigs();
        EXPECT_EQ(Stored(), Document(R"("shipped")", "0"));
        EXPECT_TRUE(GCCconfigsHandler::jsonNode.IsObject());
        EXPECT_EQ(ReportedVersions(), (std::vector<std::string>{"offers=shipped", "daily=0"}));
    }
}

TEST_F(Balancer, AppUpdateWhileOfflineDropsTheOldCopyForTheShippedFile) {
    StoreCopy(Document(R"("stored")", "3"));
    // Overwrites the version that StoreCopy has just written. The copy itself is valid, so the
    // version is the one reason to drop it.
    Prefs::SetString(GCCStaticData::VERSION_APP_KEY, "0.0.1");
    server.Stop();
    GCCconfigsHandler::GCCConfigs();

    EXPECT_EQ(Stored(), Document(R"("shipped")", "0"));
    // The new version is saved as well, so that the next launch does not count as another update.
    EXPECT_EQ(Prefs::GetString(GCCStaticData::VERSION_APP_KEY), GCCStaticData::version_app);
    EXPECT_EQ(GCCStaticData::update_version, "true");
    // The two ends of the message are checked separately, because the reason between the
    // parentheses depends on the system.
    EXPECT_TRUE(Logged(LogType::Log, "the balancer did not answer ("));
    EXPECT_TRUE(Logged(LogType::Log, "); the shipped configuration is used"));
}

TEST_F(Balancer, VersionIsTheReleaseVersionSoARebuildKeepsTheCopy) {
    EXPECT_EQ(GCCStaticData::version_app, platform::Application::version());
    // Three numbers with dots fit the pattern; a fourth part, such as a build number, would not.
    EXPECT_TRUE(std::regex_match(GCCStaticData::version_app, std::regex(R"(\d+\.\d+\.\d+)")))
        << GCCStaticData::version_app;
    GCCconfigsHandler::GCCConfigs();
    Relaunch();
    EXPECT_FALSE(GCCStaticData::UpdateVersionApp());
}

TEST_F(Balancer, ShippedFilesFitTheShippedProviders) {
    // The tree's own app_config.json and default file, with the host of a stopped service.
    const char* root = std::getenv("SKYFARE_ROOT");
    // Must come before the path is built, since making one from a null pointer is undefined.
    ASSERT_NE(root, nullptr);
    const fs::path tree = fs::path(root) / "assets" / "streaming";
    skyfare_test::CopyAppConfigWithMainHost(tree / "app_config.json", streaming / "app_config.json",
                                            server.Url(""));
    // SetUp has already written a file of this name, and without the overwrite option the copy
    // would fail.
    fs::copy_file(tree / GCCconfigsHandler::DEFAULT_FILE,
                  streaming / GCCconfigsHandler::DEFAULT_FILE,
                  fs::copy_options::overwrite_existing);
    server.Stop();

    GCCconfigsHandler::GCCConfigs();
    // front() is evaluated when the check fails, and then the list has at least one line; with an
    // empty list it is not called.
    EXPECT_TRUE(Lines(LogType::Error).empty()) << Lines(LogType::Error).front();
    ASSERT_FALSE(GCCStaticData::listProvider.empty());
    EXPECT_EQ(ReportedVersions().size(), GCCStaticData::listProvider.size());
    EXPECT_TRUE(GCCconfigsHandler::jsonNode.IsObject());
}

TEST_F(Balancer, UnreachablePackedAssetsGiveUpAtTheTimeOut) {
    // The streaming assets behind an address that never answers, as a stalled package read.
    skyfare_test::LocalHttpServer assets;
    assets.routes().Get("/assets/.*", [this](const httplib::Request&, httplib::Response& res) {
        release.WaitOpen();
        res.status = 404;
    });
    assets.Start();
    platform::Application::SetAssetsPath(assets.Url("/assets"));

    const double seconds = SecondsOf(&GCCconfigsHandler::GCCConfigs);
    // assets is a local and is destroyed before TearDown runs, so the gate has to be opened here
    // to let its handler finish.
    release.Open();

    // app_config.json takes the pass's whole allowance, the shipped file gets none of its own;
    // no request, nothing stored.
    EXPECT_LT(seconds, 1.8);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(GCCconfigsHandler::jsonNode.IsNull());
    // The pass counts as done even without any document, and the getters then answer with their
    // fallbacks.
    EXPECT_TRUE(GCCStaticData::one_call);
    EXPECT_EQ(GCCconfigsHandler::GetParamToInt("offers", "interval"), 0);
}

TEST_F(Balancer, SlowPackedAssetsAndAHangingServiceShareOneAllowance) {
    // Each packed file comes after most of a second; the service never answers in time.
    skyfare_test::LocalHttpServer assets;
    // The captured part is the file name, so the server hands out the files that SetUp wrote to
    // the streaming directory.
    assets.routes().Get("/assets/streaming/(.*)", [this](const httplib::Request& req,
                                                         httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        std::ifstream in(streaming / req.matches[1].str(), std::ios::binary);
        res.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "application/json");
    });
    assets.Start();
    platform::Application::SetAssetsPath(assets.Url("/assets"));
    serve = Serve::Hang;

    const double seconds = SecondsOf(&GCCconfigsHandler::GCCConfigs);
    release.Open();

    // With a limit per wait it took 0.6 + 1 + 0.6 s; the pass ends when its one second is up.
    EXPECT_GE(seconds, 1.0);
    EXPECT_LT(seconds, 1.5);
    // The request still goes out, because time was left after the first file.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_TRUE(Logged(LogType::Log, "timeOut превышен"));
    EXPECT_TRUE(GCCStaticData::one_call);
}

TEST_F(Balancer, AppConfigWithoutHostOrProvidersMakesNoRequest) {
    // The first lacks the main domain and has providers; the second has the domain and lacks the
    // providers.
    const char* configs[] = {
        R"({"acs": {"reserve_acs_domain": "x", "options": [{"provider": "offers"}]}})",
        R"({"acs": {"main_acs_domain": "MAIN", "reserve_acs_domain": "x"}})",
    };
    for (std::string config : configs) {
        ResetClient();
        // MAIN stands in the second text alone. The match is case-sensitive, so the member name
        // main_acs_domain is not touched.
        config = std::regex_replace(config, std::regex("MAIN"), server.Url(""));
        Write(streaming / "app_config.json", config);
        EXPECT_EQ(GCCconfigsHandler::GetConfigs(), "error") << config;
    }
    EXPECT_TRUE(Requests().empty());
    // The log is not cleared between the rounds, so both messages can be looked for after the
    // loop.
    EXPECT_TRUE(Logged(LogType::Error, "main_acs_domain не найден"));
    EXPECT_TRUE(Logged(LogType::Error, "Провайдеры не найдены"));
}

}  // namespace
