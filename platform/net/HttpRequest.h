#pragma once
// One HTTP transfer (GET, form POST or raw-body POST) that runs without blocking: Http::Pump()
// advances it, and its owner polls isDone(), which pumps too. Certificates are always verified.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpResult {
    InProgress,           // not sent yet, or still running
    Success,              // the server answered with a status below 400
    ConnectionError,      // no answer: refused, unresolved, time-out, bad URL, TLS failure
    ProtocolError,        // the server answered with a status of 400 or more
    DataProcessingError,  // the answer could not be stored (download file not writable, or a
                          // text answer larger than MaxTextBytes())
    Aborted,              // Abort() was called before the end
};

class HttpRequest {
  public:
    using Field = std::pair<std::string, std::string>;

    // A request of this method ("GET" or "POST") for url; configure it, then Send().
    HttpRequest(std::string method, std::string url);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // A GET of url.
    static std::unique_ptr<HttpRequest> Get(const std::string& url);
    // A POST of the fields, in order, url-encoded as a form.
    static std::unique_ptr<HttpRequest> PostForm(const std::string& url,
                                                 const std::vector<Field>& fields);
    // A POST of body as it is, with this content type.
    static std::unique_ptr<HttpRequest> Post(
        const std::string& url, std::string body,
        const std::string& contentType = "application/octet-stream");

    // Settings; they take effect at Send(). Header names and values with line breaks are
    // refused (logged), so outside text cannot smuggle extra headers in.
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetUserAgent(const std::string& userAgent);
    // The Content-Type header; empty (the default) sends none, also for a POST body.
    void SetContentType(const std::string& contentType);
    void SetBody(std::string body);
    // Whole-transfer limit in milliseconds; 0 means none.
    void SetTimeoutMs(long timeoutMs);
    // Gives the transfer up once it has moved fewer than bytesPerSecond for seconds in a row,
    // also while waiting for the answer to start; either value 0 means no such limit. Meant for
    // long downloads, where a whole-transfer limit would cut off a slow but live link. Speed is
    // measured about once a second, so a one-second window may end a live transfer early.
    void SetLowSpeedLimit(long bytesPerSecond, long seconds);
    // Streams the answer into this file instead of text(). The file is created (or replaced)
    // once a successful answer starts, and deleted again when the transfer fails or is aborted.
    // A file has no size limit; answers held in memory stop at MaxTextBytes().
    void SetDownloadFile(const std::string& path);

    // Starts the transfer; a second call does nothing.
    void Send();
    // Pumps the running transfers, then tells whether this one has ended (in any way).
    bool isDone();
    // Blocks up to maxWaitMs for network activity, then pumps; true when this one has ended.
    bool Wait(int maxWaitMs);
    // Stops the transfer; it ends as Aborted and a partial download file is deleted.
    void Abort();

    HttpResult result() const { return result_; }
    // Received share of the announced body size, 0..1; 1 once a complete answer has arrived.
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const { return downloaded_; }
    // Status code of the final answer; 0 when there was none.
    long responseCode() const { return responseCode_; }
    // Empty on success; otherwise why it failed, e.g. "HTTP/1.1 404 Not Found", "Request timeout".
    const std::string& error() const { return error_; }
    // The body as received (bytes, unchanged); empty when streamed to a download file, and
    // empty when the answer outgrew MaxTextBytes().
    const std::string& text() const { return body_; }
    // A header of the final answer, by case-insensitive name; empty when absent.
    std::string GetResponseHeader(const std::string& name) const;
    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }

    // True for an absolute http, https or file URL that the transfer library accepts.
    static bool IsValidUrl(const std::string& url);
    // Percent-encodes everything but letters, digits and "-._~".
    static std::string UrlEncode(std::string_view text);
    // name=value pairs joined by "&", both sides url-encoded, in the given order.
    static std::string EncodeForm(const std::vector<Field>& fields);
    // The form of an address that may go to a log: without its query (everything from the
    // first "?") and without a user:password@ part, unless full is set (the owner's debug
    // output), in which case it comes back unchanged. Every line that names an address uses it.
    static std::string AddressForLog(std::string_view url, bool full = false);

    // Largest answer kept in memory (text() and error answers of downloads); a longer one
    // fails as DataProcessingError with a "too large" error. 64 MiB holds every document the
    // game fetches many times over while keeping a runaway answer from exhausting memory.
    static constexpr std::uint64_t kDefaultMaxTextBytes = std::uint64_t{64} << 20;
    static std::uint64_t MaxTextBytes();
    // Changes the limit for requests sent from now on (tests use a small one).
    static void SetMaxTextBytes(std::uint64_t bytes);

  private:
    friend class Http;
    struct Transfer;

    void Finish(int curlCode);
    void End(HttpResult result, std::string error);

    std::string method_;
    std::string url_;
    std::string requestBody_;
    std::vector<Field> headers_;
    std::string userAgent_;
    std::string contentType_;
    long timeoutMs_ = 0;
    long lowSpeedBytesPerSecond_ = 0;
    long lowSpeedSeconds_ = 0;
    std::string downloadPath_;
    bool sent_ = false;

    std::unique_ptr<Transfer> transfer_;
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
    std::uint64_t downloaded_ = 0;
    std::uint64_t expected_ = 0;
    std::vector<Field> responseHeaders_;
    std::string statusLine_;
};

}  // namespace platform
