#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "tests/platform/net/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::Http;
using platform::HttpRequest;
using platform::HttpResult;
using skyfare_test::Gate;
using skyfare_test::LocalHttpServer;

// Polls the way a blocking caller would; the bound only keeps a broken build from hanging.
void WaitDone(HttpRequest& request) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUp) request.Wait(5);
    ASSERT_TRUE(request.isDone()) << request.url();
}

class HttpRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "application/octet-stream");
        });
        r.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("failure " + std::string(req.matches[1]), "application/octet-stream");
        });
        r.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(
                req.get_header_value("User-Agent") + "|" + req.get_header_value("Content-Type") +
                    "|" + req.get_header_value("X-Token") + "|" + req.get_header_value("X-Evil"),
                "application/octet-stream");
        });
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "\n" + req.body,
                            "application/octet-stream");
        });
        r.Post("/post-headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("[" + req.get_header_value("Content-Type") + "][" +
                                req.get_header_value("Content%20Type") + "]" + req.body,
                            "application/octet-stream");
        });
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            release.WaitOpen();
            res.set_content("late", "application/octet-stream");
        });
        r.Get("/halves", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kHalf * 2, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == kHalf) release.WaitOpen();
                                         std::string block(kHalf, offset == 0 ? 'a' : 'b');
                                         sink.write(block.data(), block.size());
                                         return true;
                                     });
        });
        r.Get("/sized", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kSized, 's'), "application/octet-stream");
        });
        // A few bytes, then nothing until the gate opens.
        r.Get("/stalls", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kSized, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) release.WaitOpen();
                                         std::string block(offset == 0 ? 100 : kSized - offset,
                                                           'x');
                                         sink.write(block.data(), block.size());
                                         return true;
                                     });
        });
        server.Start();
    }
    void TearDown() override {
        release.Open();
        server.Stop();
        HttpRequest::SetMaxTextBytes(HttpRequest::kDefaultMaxTextBytes);
    }

    static constexpr size_t kHalf = 50000;
    static constexpr size_t kSized = 5000;
    Gate release;
    LocalHttpServer server;
};

TEST_F(HttpRequestTest, GetDeliversBodyAndStatus) {
    auto request = HttpRequest::Get(server.Url("/hello"));
    EXPECT_FALSE(request->isDone()) << "not sent yet";
    request->Send();
    WaitDone(*request);
    EXPECT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hi there");
    EXPECT_EQ(request->error(), "");
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_EQ(request->GetResponseHeader("content-LENGTH"), "8");
    EXPECT_EQ(Http::RunningCount(), 0);
}

TEST_F(HttpRequestTest, ErrorStatusIsProtocolErrorWithStatusLineAndBody) {
    struct Case {
        int code;
        std::string error;
    };
    for (const Case& c :
         {Case{404, "HTTP/1.1 404 Not Found"}, Case{500, "HTTP/1.1 500 Internal Server Error"}}) {
        auto request = HttpRequest::Get(server.Url("/status/" + std::to_string(c.code)));
        request->Send();
        WaitDone(*request);
        EXPECT_EQ(request->result(), HttpResult::ProtocolError) << c.code;
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->text(), "failure " + std::to_string(c.code));
    }
}

TEST_F(HttpRequestTest, RefusedConnectionIsConnectionError) {
    // A port that was free a moment ago: nothing listens there.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    auto request =
        HttpRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    request->Send();
    WaitDone(*request);
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_NE(request->error().find("connect"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "");
}

TEST_F(HttpRequestTest, TimeOutEndsAsConnectionError) {
    auto request = HttpRequest::Get(server.Url("/slow"));
    request->SetTimeoutMs(200);
    request->Send();
    WaitDone(*request);
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
}

TEST_F(HttpRequestTest, LowSpeedLimitEndsATransferThatStopsMoving) {
    auto dir = std::filesystem::temp_directory_path() / ("skyfare-ls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "stalled.bin").string();
    // Never answering at all counts as well as stopping half-way.
    for (const std::string route : {"/slow", "/stalls"}) {
        auto request = HttpRequest::Get(server.Url(route));
        request->SetLowSpeedLimit(1000, 1);
        request->SetDownloadFile(path);
        const auto start = std::chrono::steady_clock::now();
        request->Send();
        WaitDone(*request);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << route;
        EXPECT_EQ(request->result(), HttpResult::ConnectionError) << route;
        EXPECT_EQ(request->error(), "Request timeout") << route;
        EXPECT_FALSE(std::filesystem::exists(path)) << route;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(HttpRequestTest, AnswerOverTheMemoryLimitFailsAndHandsOutNothing) {
    struct Case {
        std::uint64_t limit;
        HttpResult result;
        std::string text;
    };
    for (const Case& c : {Case{kSized, HttpResult::Success, std::string(kSized, 's')},
                          Case{kSized - 1, HttpResult::DataProcessingError, ""}}) {
        HttpRequest::SetMaxTextBytes(c.limit);
        auto request = HttpRequest::Get(server.Url("/sized"));
        request->Send();
        WaitDone(*request);
        EXPECT_EQ(request->result(), c.result) << c.limit;
        EXPECT_EQ(request->text(), c.text) << c.limit;
        if (c.result != HttpResult::Success) {
            EXPECT_EQ(request->error(), "Answer too large: more than " + std::to_string(c.limit) +
                                            " bytes to hold in memory");
        }
    }
    // Error answers of a download stay in memory and are held to the limit too.
    HttpRequest::SetMaxTextBytes(4);
    auto failed = HttpRequest::Get(server.Url("/status/404"));
    failed->SetDownloadFile((std::filesystem::temp_directory_path() / "skyfare-unused").string());
    failed->Send();
    WaitDone(*failed);
    EXPECT_EQ(failed->result(), HttpResult::DataProcessingError);
    EXPECT_EQ(failed->text(), "");
}

TEST_F(HttpRequestTest, DownloadFileIsNotHeldToTheMemoryLimit) {
    HttpRequest::SetMaxTextBytes(10);
    auto dir = std::filesystem::temp_directory_path() / ("skyfare-big-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "big.bin";
    auto request = HttpRequest::Get(server.Url("/sized"));
    request->SetDownloadFile(path.string());
    request->Send();
    WaitDone(*request);
    EXPECT_EQ(request->result(), HttpResult::Success) << request->error();
    EXPECT_EQ(std::filesystem::file_size(path), kSized);
    std::filesystem::remove_all(dir);
}

TEST_F(HttpRequestTest, AbortEndsTheTransfer) {
    auto request = HttpRequest::Get(server.Url("/slow"));
    request->Send();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(request->isDone());
    EXPECT_EQ(Http::RunningCount(), 1);
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), HttpResult::Aborted);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(Http::RunningCount(), 0);
    request->Send();  // an ended request stays ended
    EXPECT_EQ(request->result(), HttpResult::Aborted);
}

TEST_F(HttpRequestTest, FrameLoopFinishesARequestNobodyPolls) {
    auto request = HttpRequest::Get(server.Url("/hello"));
    request->Send();
    EXPECT_TRUE(Http::AttachedToFrameLoop());
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // result() only reads; the frame loop alone has to carry the transfer to its end.
    while (request->result() == HttpResult::InProgress && std::chrono::steady_clock::now() < giveUp)
        platform::Runtime::Step();
    EXPECT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->text(), "hi there");
}

TEST_F(HttpRequestTest, FrameLoopHookComesBackAfterARuntimeShutdown) {
    auto first = HttpRequest::Get(server.Url("/hello"));
    first->Send();
    WaitDone(*first);
    ASSERT_TRUE(Http::AttachedToFrameLoop());
    platform::Runtime::Shutdown();
    EXPECT_FALSE(Http::AttachedToFrameLoop());
    auto second = HttpRequest::Get(server.Url("/hello"));
    second->Send();
    EXPECT_TRUE(Http::AttachedToFrameLoop());
    WaitDone(*second);
    EXPECT_EQ(second->text(), "hi there");
}

TEST_F(HttpRequestTest, DroppingARunningRequestLeavesTheDriverClean) {
    {
        auto request = HttpRequest::Get(server.Url("/slow"));
        request->Send();
        EXPECT_EQ(Http::RunningCount(), 1);
    }
    EXPECT_EQ(Http::RunningCount(), 0);
    EXPECT_EQ(Http::Pump(), 0);
}

TEST_F(HttpRequestTest, ProgressFollowsTheBodyAndReachesOne) {
    auto request = HttpRequest::Get(server.Url("/halves"));
    request->Send();
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (request->downloadedBytes() < kHalf && std::chrono::steady_clock::now() < giveUp)
        request->Wait(5);
    ASSERT_EQ(request->downloadedBytes(), kHalf);
    EXPECT_FALSE(request->isDone());
    EXPECT_FLOAT_EQ(request->downloadProgress(), 0.5f);
    release.Open();
    WaitDone(*request);
    EXPECT_EQ(request->result(), HttpResult::Success);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_EQ(request->text(), std::string(kHalf, 'a') + std::string(kHalf, 'b'));
}

TEST_F(HttpRequestTest, FormPostKeepsFieldOrderAndEncodesValues) {
    auto request = HttpRequest::PostForm(server.Url("/echo"),
                                         {{"z", "1"}, {"a b", "x y&z=\xC3\xBC"}, {"m", "-._~+/"}});
    request->Send();
    WaitDone(*request);
    ASSERT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->text(),
              "application/x-www-form-urlencoded\n"
              "z=1&a%20b=x%20y%26z%3D%C3%BC&m=-._~%2B%2F");
}

TEST_F(HttpRequestTest, RawPostSendsBodyUnchangedWithItsContentType) {
    const std::string body("{\"k\": 1}\0tail", 13);
    auto request = HttpRequest::Post(server.Url("/echo"), body, "application/json");
    request->Send();
    WaitDone(*request);
    ASSERT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->text(), "application/json\n" + body);
}

TEST_F(HttpRequestTest, PostBodyWithoutContentTypeSendsNoneButKeepsCustomHeaders) {
    HttpRequest request("POST", server.Url("/post-headers"));
    request.SetBody("{\"mode\": \"live\"}");
    request.SetRequestHeader("Content%20Type", "application/json");
    request.Send();
    WaitDone(request);
    ASSERT_EQ(request.result(), HttpResult::Success);
    EXPECT_EQ(request.text(), "[][application/json]{\"mode\": \"live\"}");

    HttpRequest typed("POST", server.Url("/post-headers"));
    typed.SetBody("x");
    typed.SetRequestHeader("content-type", "text/plain");
    typed.Send();
    WaitDone(typed);
    EXPECT_EQ(typed.text(), "[text/plain][]x");
}

TEST_F(HttpRequestTest, UserAgentContentTypeAndHeadersAreSentAndLineBreaksRefused) {
    skyfare_test::LogCapture log;
    auto request = HttpRequest::Get(server.Url("/headers?key=secret"));
    request->SetUserAgent("Agent/1.0");
    request->SetContentType("text/x-test");
    request->SetRequestHeader("X-Token", "abc");
    request->SetRequestHeader("X-Token2", "v\r\nX-Evil: 1");
    request->SetRequestHeader("X-Evil:", "1");
    request->Send();
    WaitDone(*request);
    ASSERT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->text(), "Agent/1.0|text/x-test|abc|");
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& e : errors) {
        EXPECT_NE(e.find(server.Url("/headers")), std::string::npos) << e;
        EXPECT_EQ(e.find("secret"), std::string::npos) << "the query stays out of the log: " << e;
    }
}

TEST_F(HttpRequestTest, DownloadFileGetsOnlySuccessfulAnswers) {
    auto dir = std::filesystem::temp_directory_path() / ("skyfare-dl-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "out.bin").string();
    auto readFile = [&] {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };

    auto ok = HttpRequest::Get(server.Url("/hello"));
    ok->SetDownloadFile(path);
    ok->Send();
    WaitDone(*ok);
    EXPECT_EQ(ok->result(), HttpResult::Success);
    EXPECT_EQ(readFile(), "hi there");
    EXPECT_EQ(ok->text(), "");

    auto missing = HttpRequest::Get(server.Url("/status/404"));
    missing->SetDownloadFile(path);
    missing->Send();
    WaitDone(*missing);
    EXPECT_EQ(missing->result(), HttpResult::ProtocolError);
    EXPECT_EQ(missing->text(), "failure 404");
    EXPECT_EQ(readFile(), "hi there") << "an error answer must not replace the file";
    std::filesystem::remove_all(dir);
}

TEST_F(HttpRequestTest, AbortMidDownloadDeletesThePartialFile) {
    auto dir = std::filesystem::temp_directory_path() / ("skyfare-dl-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "part.bin").string();
    auto request = HttpRequest::Get(server.Url("/halves"));
    request->SetDownloadFile(path);
    request->Send();
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (request->downloadedBytes() < kHalf && std::chrono::steady_clock::now() < giveUp)
        request->Wait(5);
    ASSERT_EQ(request->downloadedBytes(), kHalf);
    EXPECT_TRUE(std::filesystem::exists(path));
    request->Abort();
    EXPECT_EQ(request->result(), HttpResult::Aborted);
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove_all(dir);
}

TEST(HttpRequestEncoding, UrlEncodeKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string in, out;
    };
    for (const Case& c : std::vector<Case>{{"", ""},
                                           {"AZaz09-._~", "AZaz09-._~"},
                                           {" ", "%20"},
                                           {"a+b=c&d", "a%2Bb%3Dc%26d"},
                                           {"\xD0\xAF", "%D0%AF"},
                                           {std::string("\0", 1), "%00"}})
        EXPECT_EQ(HttpRequest::UrlEncode(c.in), c.out) << c.in;
    EXPECT_EQ(HttpRequest::EncodeForm({}), "");
}

TEST(HttpRequestUrl, AddressForLogDropsQueryAndCredentialsUnlessFull) {
    struct Case {
        std::string in, out;
    };
    for (const Case& c : std::vector<Case>{
             {"http://127.0.0.1:8080/api/v1/get-config", "http://127.0.0.1:8080/api/v1/get-config"},
             {"http://host/a?uid=secret&k=v", "http://host/a"},
             {"http://host?token=secret", "http://host"},
             {"https://user:secret@host:443/p?q=1", "https://host:443/p"},
             {"http://user@host/", "http://host/"},
             {"http://host/mail/a@b?x", "http://host/mail/a@b"},
             {"http://host/p#frag", "http://host/p#frag"},
             {"no scheme?x=secret", "no scheme"},
             {"file:///tmp/a.json", "file:///tmp/a.json"},
             {"", ""}}) {
        EXPECT_EQ(HttpRequest::AddressForLog(c.in), c.out) << c.in;
        EXPECT_EQ(HttpRequest::AddressForLog(c.in, true), c.in) << c.in;
    }
}

TEST(HttpRequestUrl, OnlyAbsoluteHttpHttpsAndFileUrlsAreValid) {
    EXPECT_TRUE(HttpRequest::IsValidUrl("http://127.0.0.1:8080/a?b=c"));
    EXPECT_TRUE(HttpRequest::IsValidUrl("https://example.invalid/"));
    EXPECT_TRUE(HttpRequest::IsValidUrl("file:///tmp/x"));
    EXPECT_FALSE(HttpRequest::IsValidUrl("not a url"));
    EXPECT_FALSE(HttpRequest::IsValidUrl("/api/v1/get-config"));
    EXPECT_FALSE(HttpRequest::IsValidUrl("ftp://host/file"));
    EXPECT_FALSE(HttpRequest::IsValidUrl(""));
}

TEST(HttpRequestDownload, FileUrlIsReadLikeAnyOtherRequest) {
    auto dir = std::filesystem::temp_directory_path() / ("skyfare-net-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.txt") << "local text";
    auto request = HttpRequest::Get("file://" + (dir / "a.txt").string());
    request->Send();
    WaitDone(*request);
    EXPECT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->text(), "local text");
    std::filesystem::remove_all(dir);
}

// A self-signed certificate made for this test only.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    SelfSigned() {
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(HttpRequestTls, UntrustedCertificateIsRefused) {
    SelfSigned credentials;
    LocalHttpServer server(std::make_unique<httplib::SSLServer>(credentials.cert, credentials.key));
    server.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    server.Start();
    auto request = HttpRequest::Get(server.Url("/", "https"));
    request->Send();
    WaitDone(*request);
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "");
}

}  // namespace
