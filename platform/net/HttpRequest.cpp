/*
 * Runs one HTTP request over libcurl, from collected settings to a settled result. The setters
 * store the request, Send() copies them into an easy handle and gives it to Http, and from then on
 * progress happens only while Http pumps. During a pump, libcurl's callbacks fill the status line,
 * headers and either the in-memory body or the download file, and Http hands the ended transfer to
 * Finish(), which maps the outcome to a result. Ending goes through End(), which moves result_
 * away from InProgress and removes an unfinished download. The object's address is registered with
 * libcurl, so a sent request must stay where it is until it ends or is destroyed.
 */
#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/net/Http.h"

namespace platform {

namespace {

// Download files are written in blocks of this size rather than per network packet.
constexpr std::size_t kFileBlockSize = 0x40000;

// Shared by all requests. Send() copies it, so a change affects later sends and not transfers
// already running.
std::uint64_t g_maxTextBytes = HttpRequest::kDefaultMaxTextBytes;

bool HasLineBreakOrNul(const std::string& text) {
    // The explicit length 3 keeps the NUL in the search set; built from the literal alone, the
    // view would stop before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

std::string Lower(std::string text) {
    // The characters pass through unsigned char because std::tolower is undefined for negative
    // values, which bytes above 0x7F can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(std::string_view text) {
    // Narrows [b, e) from both ends; for text of only white space b meets e and the result is
    // empty.
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

// The header of that (lower-case) name in the list, or null.
const std::pair<std::string, std::string>* GetHeader(
    const std::vector<std::pair<std::string, std::string>>& headers, const std::string& lower) {
    // Only the stored name is lowered here, so a caller passing capitals would never match. The
    // returned pointer is valid until the list changes.
    for (const auto& header : headers)
        if (Lower(header.first) == lower) return &header;
    return nullptr;
}

}  // namespace

// The transfer library's side of a request, alive from Send() to the request's destruction.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    // Must outlive the transfer, since libcurl keeps a pointer to the list rather than a copy.
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Must match the handle's real membership in the driver: Http::Stop() lowers the running
    // count, so it may be called only for a handle that was started and has not ended.
    bool attached = false;  // currently driven by Http

    std::uint64_t maxTextBytes = 0;  // the limit in force when the request was sent
    bool tooLarge = false;           // the in-memory answer outgrew maxTextBytes

    std::ofstream file;
    // True once this request has created or truncated the download file, which is what entitles it
    // to delete that file on failure.
    bool fileOpened = false;
    // Received bytes not yet written; the last, partly filled block is written by Finish().
    std::string fileBlock;
    // Set by the write callback before it refuses data, because libcurl itself reports only a
    // general write error.
    std::string fileError;

    ~Transfer() {
        // The handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

HttpRequest::HttpRequest(std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)) {}

HttpRequest::~HttpRequest() {
    // Http's driver holds this object's address, so the handle has to leave it before the members,
    // and with them the easy handle, are destroyed.
    if (transfer_ && transfer_->attached) {
        Http::Stop(transfer_->easy);
        transfer_->attached = false;
    }
    // After a success fileOpened is still true, so the result check is what preserves a finished
    // download.
    if (transfer_ && transfer_->fileOpened && result_ != HttpResult::Success) {
        // A request dropped mid-download leaves no partial file behind.
        transfer_->file.close();
        std::error_code ec;
        std::filesystem::remove(downloadPath_, ec);
    }
}

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url) {
    return std::make_unique<HttpRequest>("GET", url);
}

std::unique_ptr<HttpRequest> HttpRequest::PostForm(const std::string& url,
                                                   const std::vector<Field>& fields) {
    auto request = std::make_unique<HttpRequest>("POST", url);
    request->SetBody(EncodeForm(fields));
    request->SetContentType("application/x-www-form-urlencoded");
    return request;
}

std::unique_ptr<HttpRequest> HttpRequest::Post(const std::string& url, std::string body,
                                               const std::string& contentType) {
    auto request = std::make_unique<HttpRequest>("POST", url);
    request->SetBody(std::move(body));
    request->SetContentType(contentType);
    return request;
}

void HttpRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // A colon would shift the split between name and value, and a line break would end the header
    // line early. A refused header leaves the request otherwise unchanged.
    if (name.empty() || name.find(':') != std::string::npos || HasLineBreakOrNul(name) ||
        HasLineBreakOrNul(value)) {
        Debug::LogError("HttpRequest: refused header \"" + name + "\" for " + AddressForLog(url_) +
                        " (empty name, ':' in the name, or a line break)");
        return;
    }
    for (auto& header : headers_) {
        // Names compare without case: setting "accept" after "Accept" replaces the value and keeps
        // the first spelling.
        if (Lower(header.first) == Lower(name)) {
            header.second = value;
            return;
        }
    }
    headers_.emplace_back(name, value);
}

void HttpRequest::SetUserAgent(const std::string& userAgent) {
    if (HasLineBreakOrNul(userAgent)) {
        Debug::LogError("HttpRequest: refused user agent with a line break for " +
                        AddressForLog(url_));
        return;
    }
    userAgent_ = userAgent;
}

void HttpRequest::SetContentType(const std::string& contentType) {
    if (HasLineBreakOrNul(contentType)) {
        Debug::LogError("HttpRequest: refused content type with a line break for " +
                        AddressForLog(url_));
        return;
    }
    contentType_ = contentType;
}

void HttpRequest::SetBody(std::string body) {
    requestBody_ = std::move(body);
}
void HttpRequest::SetTimeoutMs(long timeoutMs) {
    // Negative values become 0, for which Send() sets no overall time limit.
    timeoutMs_ = std::max(0L, timeoutMs);
}
void HttpRequest::SetLowSpeedLimit(long bytesPerSecond, long seconds) {
    // Both values must be above 0 for Send() to apply the limit; a 0 in either one turns it off.
    lowSpeedBytesPerSecond_ = std::max(0L, bytesPerSecond);
    lowSpeedSeconds_ = std::max(0L, seconds);
}
void HttpRequest::SetDownloadFile(const std::string& path) {
    // An empty path keeps the answer in memory.
    downloadPath_ = path;
}

namespace {

// The status of the answer being received right now (the last one after redirects).
long CurrentStatus(CURL* easy) {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

}  // namespace

void HttpRequest::Send() {
    // A request can be sent once. One aborted before sending already has a result, so it is never
    // started.
    if (sent_ || result_ != HttpResult::InProgress) return;
    sent_ = true;
    transfer_ = std::make_unique<Transfer>();
    Transfer& t = *transfer_;
    t.maxTextBytes = g_maxTextBytes;
    // Ready() comes first because it triggers libcurl's global initialisation, which must precede
    // creating a handle.
    t.easy = Http::Ready() ? curl_easy_init() : nullptr;
    if (!t.easy) {
        End(HttpResult::ConnectionError, "The transfer could not be created");
        return;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    // Http::Pump() reads this pointer back from an ended handle to find the request whose Finish()
    // it must call.
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Keeps libcurl from using signals, for example for timeouts during name lookup.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a file address may be requested directly but not reached
    // through a redirect.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (timeoutMs_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs_);
    if (lowSpeedBytesPerSecond_ > 0 && lowSpeedSeconds_ > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, lowSpeedBytesPerSecond_);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds_);
    }
    if (!userAgent_.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());

    if (method_ == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets a body contain NUL bytes; without it libcurl would measure the
        // body with strlen.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(requestBody_.size()));
        // libcurl does not copy this buffer, so requestBody_ must stay unchanged until the
        // transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, requestBody_.data());
    } else if (method_ != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }

    auto addHeader = [&t](const std::string& line) {
        // The list copies the text, so the temporary strings passed in may die right after the
        // call.
        t.headers = curl_slist_append(t.headers, line.c_str());
    };
    if (!contentType_.empty()) {
        addHeader("Content-Type: " + contentType_);
    } else if (method_ == "POST" && GetHeader(headers_, "content-type") == nullptr) {
        // A body without a chosen type goes out without one, not as a form.
        addHeader("Content-Type:");
    }
    // Without this the transfer library waits for a "100 Continue" before larger bodies.
    if (method_ == "POST") addHeader("Expect:");
    for (const auto& [name, value] : headers_) addHeader(name + ": " + value);
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(
        e, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* self) -> size_t {
            // Returning anything other than n makes libcurl end the transfer with
            // CURLE_WRITE_ERROR, which Finish() then explains through tooLarge or fileError.
            auto& r = *static_cast<HttpRequest*>(self);
            Transfer& t = *r.transfer_;
            const size_t n = size * count;
            r.downloaded_ += n;
            // Error answers stay in memory so the caller can read them; only a successful
            // answer goes to the download file.
            if (r.downloadPath_.empty() || CurrentStatus(t.easy) >= 400) {
                // Compares with the room left instead of adding sizes, which could overflow. With
                // a limit of 100 and 90 bytes held, 10 remain, so a piece of 20 is refused whole.
                // The min keeps the unsigned subtraction from wrapping.
                if (n > t.maxTextBytes - std::min<std::uint64_t>(t.maxTextBytes, r.body_.size())) {
                    // Refusing the data ends the transfer; Finish() reports why.
                    t.tooLarge = true;
                    return 0;
                }
                r.body_.append(data, n);
                return n;
            }
            // Opening waits for the first data of a non-error answer, so a 404 leaves an existing
            // file at that path untouched.
            if (!t.fileOpened) {
                t.file.open(r.downloadPath_, std::ios::binary | std::ios::trunc);
                if (!t.file) {
                    t.fileError = "Cannot open " + r.downloadPath_ + ": " + std::strerror(errno);
                    return 0;
                }
                t.fileOpened = true;
                t.fileBlock.reserve(kFileBlockSize);
            }
            t.fileBlock.append(data, n);
            // A block may exceed the size by part of the last piece, since the whole piece is
            // appended before the check.
            if (t.fileBlock.size() >= kFileBlockSize) {
                t.file.write(t.fileBlock.data(), static_cast<std::streamsize>(t.fileBlock.size()));
                t.fileBlock.clear();
                if (!t.file) {
                    t.fileError = "Cannot write " + r.downloadPath_;
                    return 0;
                }
            }
            return n;
        });

    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(
        e, CURLOPT_HEADERFUNCTION,
        +[](char* data, size_t size, size_t count, void* self) -> size_t {
            auto& r = *static_cast<HttpRequest*>(self);
            const size_t n = size * count;
            // The data has no terminating NUL, so its length must come from n.
            std::string_view line(data, n);
            if (line.substr(0, 5) == "HTTP/") {
                // A new answer (after a redirect or a 100 Continue) starts over.
                r.statusLine_ = Trim(line);
                r.responseHeaders_.clear();
            } else if (auto colon = line.find(':'); colon != line.npos) {
                // Splits at the first colon, so later colons stay in the value: "Content-Type:
                // text/html" is stored as "content-type" and "text/html". Repeated headers are
                // kept as separate entries, and the blank line ending the headers has no colon and
                // is skipped.
                r.responseHeaders_.emplace_back(Lower(Trim(line.substr(0, colon))),
                                                Trim(line.substr(colon + 1)));
            }
            return n;
        });

    // libcurl calls the progress function only when this option is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(
        e, CURLOPT_XFERINFOFUNCTION,
        +[](void* self, curl_off_t dlTotal, curl_off_t, curl_off_t, curl_off_t) -> int {
            auto& r = *static_cast<HttpRequest*>(self);
            // libcurl passes 0 while the size is unknown, which downloadProgress() reports as 0.
            // Returning nonzero from here would abort the transfer.
            r.expected_ = dlTotal > 0 ? static_cast<std::uint64_t>(dlTotal) : 0;
            return 0;
        });

    if (!Http::Start(e)) {
        End(HttpResult::ConnectionError, "The transfer could not be started");
        return;
    }
    // Set before the pump below, which may already finish the transfer and have Finish() clear it;
    // setting it afterwards would mark an ended transfer as running. The result can therefore be
    // final when Send() returns.
    t.attached = true;
    Http::Pump();
}

bool HttpRequest::isDone() {
    // The pump advances every running transfer, so other requests may finish during this call too.
    // A request never sent stays not done.
    if (result_ == HttpResult::InProgress && transfer_ && transfer_->attached) Http::Pump();
    return result_ != HttpResult::InProgress;
}

bool HttpRequest::Wait(int maxWaitMs) {
    // Activity on another transfer can end the wait early, so false does not mean that the full
    // time has passed.
    if (result_ == HttpResult::InProgress && transfer_ && transfer_->attached)
        Http::Pump(maxWaitMs);
    return result_ != HttpResult::InProgress;
}

void HttpRequest::Abort() {
    if (result_ != HttpResult::InProgress) return;
    // The handle leaves the driver before the result is set, so no later pump can call Finish()
    // and overwrite it.
    if (transfer_ && transfer_->attached) {
        Http::Stop(transfer_->easy);
        transfer_->attached = false;
    }
    End(HttpResult::Aborted, "Request aborted");
}

float HttpRequest::downloadProgress() const {
    // A complete answer counts as 1 even when its size was never announced; an error answer is
    // complete as well.
    if (result_ == HttpResult::Success || result_ == HttpResult::ProtocolError) return 1.0f;
    if (expected_ == 0) return 0.0f;
    // 512 of 2048 bytes gives 0.25. The division uses double so large counts keep their precision
    // until the final narrowing.
    return std::min(1.0f, static_cast<float>(static_cast<double>(downloaded_) /
                                             static_cast<double>(expected_)));
}

std::string HttpRequest::GetResponseHeader(const std::string& name) const {
    const std::string key = Lower(name);
    // Stored names are already lower case. With repeated headers the first one wins, and a missing
    // header gives the same empty text as an empty one.
    for (const auto& [n, v] : responseHeaders_)
        if (n == key) return v;
    return {};
}

void HttpRequest::Finish(int curlCode) {
    Transfer& t = *transfer_;
    // Http::Pump() has already removed the handle and lowered its count, so clearing this stops
    // Abort() and the destructor from calling Http::Stop() again.
    t.attached = false;
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        responseCode_ = CurrentStatus(t.easy);
        // libcurl counts an HTTP error status as a successful transfer, so it has to be recognised
        // here.
        if (responseCode_ >= 400) {
            End(HttpResult::ProtocolError,
                statusLine_.empty() ? "HTTP " + std::to_string(responseCode_) : statusLine_);
            return;
        }
        if (!downloadPath_.empty()) {
            if (!t.fileOpened) {
                // An empty answer still produces its (empty) file.
                t.file.open(downloadPath_, std::ios::binary | std::ios::trunc);
                t.fileOpened = static_cast<bool>(t.file);
                if (!t.fileOpened) {
                    End(HttpResult::DataProcessingError,
                        "Cannot open " + downloadPath_ + ": " + std::strerror(errno));
                    return;
                }
            }
            // Writes the remainder shorter than a full block; without it the end of the file would
            // be missing.
            t.file.write(t.fileBlock.data(), static_cast<std::streamsize>(t.fileBlock.size()));
            t.fileBlock.clear();
            t.file.close();
            // Checked after close() because buffered data may reach the disk only then, so a full
            // disk can first show up here.
            if (!t.file) {
                End(HttpResult::DataProcessingError, "Cannot write " + downloadPath_);
                return;
            }
        }
        End(HttpResult::Success, "");
        return;
    }
    // The status is kept for a failed transfer too, as the connection may break after the headers
    // arrived; it is 0 if no status was received.
    responseCode_ = CurrentStatus(t.easy);
    // Swapping with an empty string also releases the memory, which clear() need not do.
    if (code == CURLE_WRITE_ERROR && t.tooLarge) {
        // A cut-off answer must not pass for the whole one.
        std::string().swap(body_);
        End(HttpResult::DataProcessingError, "Answer too large: more than " +
                                                 std::to_string(t.maxTextBytes) +
                                                 " bytes to hold in memory");
    } else if (code == CURLE_WRITE_ERROR && !t.fileError.empty()) {
        End(HttpResult::DataProcessingError, t.fileError);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        End(HttpResult::ConnectionError, "Request timeout");
    } else {
        // The error buffer usually has more detail than the general text for the code, which
        // serves when the buffer is empty.
        End(HttpResult::ConnectionError,
            t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code));
    }
}

void HttpRequest::End(HttpResult result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    // Clearing fileOpened after the removal keeps the destructor from deleting the path a second
    // time, when another request may have written there.
    if (result != HttpResult::Success && transfer_ && transfer_->fileOpened) {
        transfer_->file.close();
        transfer_->fileOpened = false;
        std::error_code ec;
        std::filesystem::remove(downloadPath_, ec);
    }
}

std::uint64_t HttpRequest::MaxTextBytes() {
    return g_maxTextBytes;
}

void HttpRequest::SetMaxTextBytes(std::uint64_t bytes) {
    g_maxTextBytes = bytes;
}

std::string HttpRequest::AddressForLog(std::string_view url, bool full) {
    if (full) return std::string(url);
    std::string out;
    // The authority runs from "scheme://" to the first "/", "?" or "#"; a user:password@ part
    // sits at its start, up to its last "@".
    std::size_t authority = 0;
    if (auto scheme = url.find("://"); scheme != url.npos && scheme < url.find_first_of("/?#"))
        authority = scheme + 3;
    out.append(url.substr(0, authority));
    std::string_view rest = url.substr(authority);
    if (authority > 0) {
        const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
        if (auto at = host.rfind('@'); at != host.npos) rest.remove_prefix(at + 1);
    }
    out.append(rest.substr(0, rest.find('?')));
    return out;
}

bool HttpRequest::IsValidUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    // Without flags libcurl rejects an address that has no scheme instead of assuming one.
    bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    if (ok) {
        char* scheme = nullptr;
        // The accepted schemes are those Send() allows for the first address. The returned text is
        // allocated by libcurl and must be released with curl_free, which accepts null.
        ok = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme &&
             (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0 ||
              std::strcmp(scheme, "file") == 0);
        curl_free(scheme);
    }
    curl_url_cleanup(parsed);
    return ok;
}

std::string HttpRequest::UrlEncode(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, so the loop does not reallocate.
    out.reserve(text.size() * 3);
    // Works on bytes, not characters: a space (0x20) becomes "%20" and a two-byte UTF-8 letter
    // becomes two escapes. The unsigned type keeps c >> 4 within 0 to 15 as an index.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string HttpRequest::EncodeForm(const std::vector<Field>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name adds "=", so out is empty only before the first field.
        // The fields a="1 2" and b="" give "a=1%202&b="; order and repeated names are kept.
        if (!out.empty()) out += '&';
        out += UrlEncode(name);
        out += '=';
        out += UrlEncode(value);
    }
    return out;
}

}  // namespace platform
