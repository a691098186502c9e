#include "platform/bundles/BundleRequest.h"

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/bundles/Crc32.h"
#include "platform/net/HttpRequest.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Large blocks keep a fast local transfer from being held up by the disk writes.
constexpr std::size_t kBlockSize = 1 << 20;

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// What a download writes through: a buffered file and the running checksum.
struct Sink {
    std::FILE* file = nullptr;
    std::uint32_t crc = 0;
    std::atomic<std::uint64_t>* downloaded = nullptr;
    std::atomic<std::uint64_t>* expected = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    bool writeFailed = false;

    bool Write(const void* data, std::size_t size) {
        crc = Crc32Update(crc, data, size);
        if (std::fwrite(data, 1, size, file) != size) {
            writeFailed = true;
            return false;
        }
        *downloaded += size;
        return true;
    }
};

void InitTransfers() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

BundleRequest::BundleRequest(std::string url, int version, std::uint32_t crc)
    : url_(std::move(url)), version_(version), crc_(crc) {}

BundleRequest::~BundleRequest() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void BundleRequest::Start() {
    InitTransfers();
    folder_ = BundleCache::EntryFolder(url_);
    worker_ = std::thread([this] {
        Run();
        finished_ = true;
    });
}

bool BundleRequest::isDone() {
    if (!finished_) return false;
    if (!collected_) {
        collected_ = true;
        worker_.join();
        if (opened_) bundle_ = AssetBundle::Load(std::move(opened_), url_);
    }
    return true;
}

void BundleRequest::WaitForBytes(std::uint64_t bytes) const {
    while (!finished_ && downloaded_ < bytes)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
}

float BundleRequest::progress() const {
    if (finished_) return 1.0f;
    const std::uint64_t total = expected_;
    if (total == 0) return 0.0f;
    const double share = static_cast<double>(downloaded_) / static_cast<double>(total);
    return static_cast<float>(share < 1.0 ? share : 1.0);
}

void BundleRequest::Run() {
    const std::string shown = HttpRequest::AddressForLog(url_);
    const std::string bundleFile = BundleCache::BundleFile(folder_, version_);
    std::uint32_t recorded = 0;
    if (BundleCache::ReadRecord(folder_, url_, version_, recorded)) {
        // The copy is checked against its record (and the asked checksum) before it is opened:
        // a file damaged on disk is never opened, and a changed checksum fetches the bundle anew.
        const std::optional<std::uint32_t> actual = Crc32OfFile(bundleFile);
        if (actual && *actual == recorded && (crc_ == 0 || crc_ == recorded)) {
            std::string why;
            opened_ = AssetBundle::Open(bundleFile, why);
            if (opened_) {
                fromCache_ = true;
                return;
            }
        }
        BundleCache::Remove(folder_, version_);
    }

    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error_ = "Cannot make the bundle cache folder " + folder_ + ": " + ec.message();
        return;
    }
    const std::string part = bundleFile + ".part";
    std::uint32_t crc = 0;
    const bool web = url_.find("://") != std::string::npos;
    const bool whole = web ? Download(part, crc) : CopyLocal(url_, part, crc);
    auto refuse = [&](std::string why) {
        fs::remove(part, ec);
        error_ = std::move(why);
    };
    if (!whole) return refuse(error_);
    if (crc_ != 0 && crc != crc_)
        return refuse("The bundle " + shown + " failed its checksum (expected " + Hex(crc_) +
                      ", received " + Hex(crc) + "); it is not cached");
    {
        std::string why;
        if (!AssetBundle::Open(part, why))
            return refuse("The bundle " + shown + " is not cached: " + why);
    }
    fs::rename(part, bundleFile, ec);
    if (ec) return refuse("Cannot keep the bundle in " + bundleFile + ": " + ec.message());
    if (!BundleCache::WriteRecord(folder_, url_, version_, crc, downloaded_)) {
        BundleCache::Remove(folder_, version_);
        error_ = "Cannot write the cache record of " + bundleFile;
        return;
    }
    opened_ = AssetBundle::Open(bundleFile, error_);
}

bool BundleRequest::Download(const std::string& path, std::uint32_t& crc) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error_ = "Cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<char> buffer(kBlockSize);
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    Sink sink{file, 0, &downloaded_, &expected_, &cancel_};

    CURL* easy = curl_easy_init();
    char errorText[CURL_ERROR_SIZE] = {};
    CURLcode code = CURLE_FAILED_INIT;
    if (easy) {
        curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 512L * 1024L);
        // A link that stops moving for half a minute is dead; a slow one is not.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(
            easy, CURLOPT_WRITEFUNCTION,
            +[](char* data, size_t size, size_t count, void* self) -> size_t {
                auto& s = *static_cast<Sink*>(self);
                return s.Write(data, size * count) ? size * count : 0;
            });
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
        curl_easy_setopt(
            easy, CURLOPT_XFERINFOFUNCTION,
            +[](void* self, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) -> int {
                auto& s = *static_cast<Sink*>(self);
                if (total > 0) *s.expected = static_cast<std::uint64_t>(total);
                return *s.cancel ? 1 : 0;
            });
        code = curl_easy_perform(easy);
        curl_easy_cleanup(easy);
    }
    const bool closed = std::fclose(file) == 0;
    crc = sink.crc;
    if (code != CURLE_OK) {
        // An answer cut short ends with a partial-file error; it never passes for the whole.
        if (code == CURLE_ABORTED_BY_CALLBACK)
            error_ = "The download of " + HttpRequest::AddressForLog(url_) + " was cancelled";
        else if (sink.writeFailed)
            error_ = "Cannot write " + path;
        else
            error_ = "The download of " + HttpRequest::AddressForLog(url_) + " failed: " +
                     (errorText[0] ? std::string(errorText) : curl_easy_strerror(code));
        return false;
    }
    if (!closed) {
        error_ = "Cannot write " + path;
        return false;
    }
    return true;
}

bool BundleRequest::CopyLocal(const std::string& from, const std::string& path,
                              std::uint32_t& crc) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(from, ec);
    if (ec) {
        error_ = "Cannot read the bundle " + from + ": " + ec.message();
        return false;
    }
    expected_ = size;
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = in ? std::fopen(path.c_str(), "wb") : nullptr;
    if (!in || !out) {
        error_ = "Cannot " + std::string(in ? "write " + path : "read the bundle " + from) + ": " +
                 std::strerror(errno);
        if (in) std::fclose(in);
        return false;
    }
    Sink sink{out, 0, &downloaded_, &expected_, &cancel_};
    std::vector<char> block(kBlockSize);
    bool ok = true;
    std::size_t n = 0;
    while (ok && !cancel_ && (n = std::fread(block.data(), 1, block.size(), in)) > 0)
        ok = sink.Write(block.data(), n);
    const bool readFailed = std::ferror(in) != 0;
    std::fclose(in);
    const bool closed = std::fclose(out) == 0;
    crc = sink.crc;
    if (cancel_) {
        error_ = "The copy of " + from + " was cancelled";
        return false;
    }
    if (!ok || !closed || readFailed) {
        error_ = readFailed ? "Cannot read the bundle " + from : "Cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace platform
