// skyfare-services: the local stand-in for the outside services the game talks to. It serves
// the balancer path from a folder of configuration documents and the world clock's path with a
// clock that can be shifted, on 127.0.0.1 only, and can be told to answer slowly, with an error
// status or with a broken body. Every request it receives is
// written as one JSON line (method, path, headers, body) before it is answered.
#include <httplib.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/json/JsonNode.h"
#include "tools/common/ToolMain.h"
#include "tools/services/StreamingFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::JsonNode;

constexpr const char* kTool = "skyfare-services";
constexpr const char* kBalancerPath = "/api/v1/get-config";
constexpr const char* kWorldClockPath = "/api/json/est/now";
// The world clock answers in Eastern Standard Time, a fixed five hours behind UTC.
constexpr int kClockOffsetHours = -5;
// Longest --clock-shift accepted, either way: a century.
constexpr double kMaxShiftSeconds = 100.0 * 366 * 86400;
constexpr const char* kHost = "127.0.0.1";
constexpr int kDefaultPort = 8765;
// The largest request body read: the game's request is a few hundred bytes, and a body is held
// in memory whole (and logged), so a larger one is answered 413 unread.
constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
// A connection that sends no request within this long is closed: idle ones must not hold the
// workers that real requests wait for.
constexpr int kIdleSeconds = 1;
// Workers serving connections at once (a slow --delay holds one per request).
constexpr std::size_t kWorkers = 64;
// Longest --delay accepted: beyond an hour it is a typing mistake, not a slow service.
constexpr double kMaxDelaySeconds = 3600;

constexpr const char* kUsage =
    "usage: skyfare-services [options]\n"
    "  Serves, on 127.0.0.1 only, what the game asks the balancer (remote configuration)\n"
    "  service for: a POST to /api/v1/get-config is answered with the document\n"
    "  <DIR>/<mode>.json, where <mode> is the \"mode\" of the request body (\"live\" from a\n"
    "  release build, \"test\" from any other), or <DIR>/default.json when that file does\n"
    "  not exist. The files are read at each request, so an edit counts at once.\n"
    "  A GET of /api/json/est/now is answered with the world clock's time: a JSON object\n"
    "  whose \"currentDateTime\" is the machine's time plus the --clock-shift, in Eastern\n"
    "  Standard Time (\"2027-01-01T07:30:00-05:00\").\n"
    "\n"
    "  --balancer DIR   folder of the configuration documents\n"
    "                   (default: the source tree's assets/services/balancer)\n"
    "  --port N         port to listen on (default 8765; 0 picks a free one)\n"
    "  --log FILE       append one JSON line per request received to FILE: {\"method\",\n"
    "                   \"path\", \"headers\", \"body\"} (default: standard output)\n"
    "  --delay SECONDS  wait this long before each answer (0 to 3600, fractions allowed)\n"
    "  --status N       answer with status N (100 to 599); other than 2xx the body is a\n"
    "                   short HTML error page instead of the document\n"
    "  --broken         answer with the document cut off halfway (not valid JSON)\n"
    "  --streaming DIR  also serve the files of DIR: GET /<path> answers with DIR/<path>\n"
    "                   (a copy of the streaming assets, with a content bundle's\n"
    "                   AssetBundles/Linux/info.json and package), 404 for anything else\n"
    "  --rate BYTES     send those files at this many bytes per second (to watch a\n"
    "                   download screen; default: as fast as it goes)\n"
    "  --clock-shift T  move the world clock by T: seconds, or a number with the unit d, h,\n"
    "                   m or s (\"1d\", \"-3h\", \"90\"); at most a century either way\n"
    "  The delay, the status and the broken body apply to the world clock's answer too.\n"
    "  --help           show this text\n"
    "\n"
    "  A request body larger than 1 MB is answered 413 without being read, and a\n"
    "  connection that sends no request within a second is closed.\n"
    "  Once it accepts requests it prints \"skyfare-services: listening on\n"
    "  http://127.0.0.1:PORT\" on standard error. Ctrl+C or SIGTERM stops it.\n"
    "  Exit status: 0 stopped, 1 could not start, 2 bad usage.\n"
    "  Answers: 400 when the body is not JSON or names no valid mode (letters, digits, '-' and\n"
    "  '_'), 404 when no document exists for the mode or for any other path.\n";

struct Options {
    fs::path balancerDir = SKYFARE_SAMPLE_BALANCER_DIR;
    int port = kDefaultPort;
    std::string logFile;  // empty: standard output
    double delaySeconds = 0;
    int status = 200;
    bool broken = false;
    bool help = false;
    services::StreamingFolder streaming;
    double clockShiftSeconds = 0;
};

// The whole text must be the number: "80x" leaves end short of the text's end and is refused, as
// is a leading space or '+'. On failure out keeps its old value.
bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

// The empty test is needed because strtod on "" consumes nothing, which would satisfy the end
// check and pass as 0. strtod also reads "inf" and "nan", hence isfinite. An exponent works: "1e3"
// gives 1000 seconds.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0 ||
        value > kMaxDelaySeconds)
        return false;
    out = value;
    return true;
}

// A clock shift: seconds, or a number followed by d, h, m or s.
bool ParseShift(std::string text, double& out) {
    double unit = 1;
    if (!text.empty()) {
        switch (text.back()) {
            case 'd':
                unit = 86400;
                break;
            case 'h':
                unit = 3600;
                break;
            case 'm':
                unit = 60;
                break;
            case 's':
                unit = 1;
                break;
            default:
                unit = 0;
                break;
        }
        if (unit != 0)
            text.pop_back();
        else
            unit = 1;
    }
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end) * unit;
    if (end != text.c_str() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > kMaxShiftSeconds)
        return false;
    out = value;
    return true;
}

// The options, or nothing with the reason on stderr.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    auto fail = [](const std::string& why) -> std::optional<Options> {
        std::cerr << kTool << ": " << why << "\n" << kUsage;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--broken") {
            options.broken = true;
        } else if (arg == "--balancer") {
            if (!value(v) || v.empty()) return fail("--balancer needs a folder");
            options.balancerDir = v;
        } else if (arg == "--port") {
            if (!value(v) || !ParseInt(v, 0, 65535, options.port))
                return fail("--port needs a number from 0 to 65535");
        } else if (arg == "--log") {
            if (!value(v) || v.empty()) return fail("--log needs a file");
            options.logFile = v;
        } else if (arg == "--delay") {
            if (!value(v) || !ParseSeconds(v, options.delaySeconds))
                return fail("--delay needs seconds from 0 to 3600");
        } else if (arg == "--streaming") {
            if (!value(v) || v.empty()) return fail("--streaming needs a folder");
            options.streaming.folder = v;
        } else if (arg == "--rate") {
            int rate = 0;
            if (!value(v) || !ParseInt(v, 1, 1 << 30, rate))
                return fail("--rate needs bytes per second from 1 to 1073741824");
            options.streaming.bytesPerSecond = rate;
        } else if (arg == "--status") {
            if (!value(v) || !ParseInt(v, 100, 599, options.status))
                return fail("--status needs a status from 100 to 599");
        } else if (arg == "--clock-shift") {
            if (!value(v) || !ParseShift(v, options.clockShiftSeconds))
                return fail("--clock-shift needs a time such as 90, 1d, -3h or 15m");
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    return options;
}

// Set by SIGINT and SIGTERM; the main thread then stops the server.
volatile std::sig_atomic_t g_stopSignal = 0;
// Read by server threads inside Delay, so it is atomic. Serve sets it after seeing g_stopSignal;
// the signal handler touches only its own flag.
std::atomic<bool> g_stopping{false};

// A signal handler may do very little, so it only raises a flag; stopping the server is left to
// the polling loop in Serve.
void OnStopSignal(int) {
    g_stopSignal = 1;
}

// The HTTP library files the connection's addresses among the headers; they were not sent.
bool IsConnectionNote(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT";
}

// One JSON line per request, from any of the server's threads.
class RequestLog {
  public:
    bool Open(const std::string& file) {
        // With no name file_ stays closed, which is how Write knows to use standard output.
        if (file.empty()) return true;
        file_.open(file, std::ios::app | std::ios::binary);
        return static_cast<bool>(file_);
    }
    void Write(const httplib::Request& req) {
        JsonNode headers = JsonNode::NewObject();
        for (const auto& [name, value] : req.headers)
            if (!IsConnectionNote(name)) headers.Set(name, value);
        JsonNode line = JsonNode::NewObject();
        line.Set("method", req.method);
        line.Set("path", req.path);
        line.Set("headers", headers);
        line.Set("body", req.body);
        // The full line, newline included, is built before the lock is taken, so threads wait only
        // for the output itself and lines from different requests cannot mix.
        const std::string text = line.ToString() + "\n";
        std::lock_guard<std::mutex> lock(mutex_);
        std::ostream& out = file_.is_open() ? static_cast<std::ostream&>(file_) : std::cout;
        out << text;
        // Flushed per line, so someone following the log sees a request before its answer is
        // delayed or sent.
        out.flush();
    }

  private:
    std::mutex mutex_;
    std::ofstream file_;
};

// The name becomes part of a file path. Without dots or slashes it can only name a file directly
// in the balancer folder: "../x" fails at its first character. The loop uses unsigned char because
// isalnum is undefined for negative values.
bool IsModeName(const std::string& mode) {
    if (mode.empty() || mode.size() > 64) return false;
    for (unsigned char c : mode)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

// Nothing means the file could not be opened or read; an empty file gives an empty string instead,
// so it is served and does not trigger the fallback to default.json. Binary mode keeps the bytes
// as stored.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

void SetJsonError(httplib::Response& res, int status, const std::string& message) {
    JsonNode body = JsonNode::NewObject();
    body.Set("error", message);
    res.status = status;
    res.set_content(body.ToString(), "application/json");
}

// Waits the asked delay in slices, so that a stop is never held up by a slow answer.
void Delay(double seconds) {
    // A delay of 0 puts the end at the current time, so the loop does not sleep. A delay of 0.5
    // seconds takes about 25 slices, and the last slice may overrun the end slightly.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!g_stopping && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Waits the asked delay; when an error status is asked, answers with its page and says so.
bool AnsweredAsFailing(const Options& options, httplib::Response& res) {
    Delay(options.delaySeconds);
    if (options.status >= 200 && options.status <= 299) return false;
    res.status = options.status;
    res.set_content("<html><body><h1>" + std::to_string(options.status) +
                        "</h1><p>The service is not available.</p></body></html>",
                    "text/html");
    return true;
}

void AnswerBalancer(const Options& options, const httplib::Request& req, httplib::Response& res) {
    if (AnsweredAsFailing(options, res)) return;
    std::optional<JsonNode> request = JsonNode::TryParse(req.body);
    if (!request || !request->IsObject()) {
        SetJsonError(res, 400, "the body is not a JSON object");
        return;
    }
    const JsonNode modeNode = (*request)["mode"];
    const std::string mode = modeNode.IsString() ? modeNode.AsString() : std::string();
    if (!IsModeName(mode)) {
        SetJsonError(res, 400, "the body names no valid \"mode\"");
        return;
    }
    std::optional<std::string> document = ReadFile(options.balancerDir / (mode + ".json"));
    if (!document) document = ReadFile(options.balancerDir / "default.json");
    if (!document) {
        SetJsonError(res, 404, "no document " + mode + ".json or default.json");
        return;
    }
    if (options.broken) document->resize(document->size() / 2);
    res.status = options.status;
    res.set_content(*document, "application/json");
}

// The world clock's answer for the machine's time moved by shiftSeconds.
std::string WorldClockAnswer(double shiftSeconds) {
    using namespace std::chrono;
    const auto now =
        system_clock::now() + duration_cast<system_clock::duration>(duration<double>(shiftSeconds));
    const std::time_t local =
        system_clock::to_time_t(now) + static_cast<std::time_t>(kClockOffsetHours) * 3600;
    std::tm parts{};
    gmtime_r(&local, &parts);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d%+03d:00",
                  parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec, kClockOffsetHours);
    static const char* const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
    JsonNode body = JsonNode::NewObject();
    body.Set("$id", "1");
    body.Set("currentDateTime", stamp);
    body.Set("utcOffset", "-05:00:00");
    body.Set("isDayLightSavingsTime", false);
    body.Set("dayOfTheWeek", days[parts.tm_wday]);
    body.Set("timeZoneName", "Eastern Standard Time");
    // 100-ns intervals since 1601-01-01, the form such clocks give their file time in.
    const long long fileTime =
        duration_cast<seconds>(now.time_since_epoch()).count() * 10000000LL + 116444736000000000LL;
    body.Set("currentFileTime", fileTime);
    body.Set("ordinalDate",
             std::to_string(parts.tm_year + 1900) + "-" + std::to_string(parts.tm_yday + 1));
    body.Set("serviceResponse", nullptr);
    return body.ToString();
}

void AnswerWorldClock(const Options& options, httplib::Response& res) {
    if (AnsweredAsFailing(options, res)) return;
    std::string body = WorldClockAnswer(options.clockShiftSeconds);
    if (options.broken) body.resize(body.size() / 2);
    res.status = options.status;
    res.set_content(body, "application/json");
}

int Serve(int argc, char** argv) {
    const std::optional<Options> parsed = ParseOptions(argc, argv);
    if (!parsed) return 2;
    const Options options = *parsed;
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    std::error_code ec;
    if (!fs::is_directory(options.balancerDir, ec)) {
        std::cerr << kTool << ": " << options.balancerDir.string() << " is not a folder\n";
        return 1;
    }
    if (!options.streaming.folder.empty() && !fs::is_directory(options.streaming.folder, ec)) {
        std::cerr << kTool << ": " << options.streaming.folder.string() << " is not a folder\n";
        return 1;
    }
    RequestLog log;
    if (!log.Open(options.logFile)) {
        std::cerr << kTool << ": cannot write " << options.logFile << "\n";
        return 1;
    }

    httplib::Server server;
    // One request per connection: an idle kept-alive connection would hold the stop back.
    server.set_keep_alive_max_count(1);
    // The head and the body of an answer go out as two writes; without this the body waits
    // for the client's delayed acknowledgement of the head (some 40 ms on loopback).
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(kMaxBodyBytes);
    // The wait for a request on a fresh connection is the keep-alive wait; a slow request or
    // body gets the read time-out.
    server.set_keep_alive_timeout(kIdleSeconds);
    server.set_read_timeout(kIdleSeconds, 0);
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.Post(kBalancerPath, [&](const httplib::Request& req, httplib::Response& res) {
        log.Write(req);
        AnswerBalancer(options, req, res);
    });
    server.Get(kWorldClockPath, [&](const httplib::Request& req, httplib::Response& res) {
        log.Write(req);
        AnswerWorldClock(options, res);
    });
    // After the clock: the folder answers every other GET, and routes match in the order made.
    if (!options.streaming.folder.empty())
        services::ServeStreamingFolder(
            server, options.streaming, [&log](const httplib::Request& req) { log.Write(req); },
            g_stopping);
    const auto unknown = [&](const httplib::Request& req, httplib::Response& res) {
        log.Write(req);
        SetJsonError(res, 404, "nothing is served at " + req.path);
    };
    server.Get(".*", unknown);
    server.Post(".*", unknown);
    server.Put(".*", unknown);
    server.Delete(".*", unknown);

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(kHost);
    } else if (!server.bind_to_port(kHost, port)) {
        port = -1;
    }
    if (port <= 0) {
        std::cerr << kTool << ": cannot listen on " << kHost << ":" << options.port
                  << " (is the port in use?)\n";
        return 1;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::thread loop([&server] { server.listen_after_bind(); });
    // Requests only count once the loop runs: stop() before that would be ignored.
    for (int i = 0; i < 2000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool started = server.is_running();
    if (started)
        std::cerr << kTool << ": listening on http://" << kHost << ":" << port << std::endl;
    while (!g_stopSignal && server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool stoppedOnRequest = g_stopSignal != 0;
    g_stopping = true;
    server.stop();
    loop.join();
    if (!started || !stoppedOnRequest) {
        std::cerr << kTool << ": the server stopped on its own\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunTool(kTool, Serve, argc, argv);
}
