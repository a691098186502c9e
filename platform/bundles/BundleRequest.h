#pragma once
// The loading of one content bundle, from the cache or by download, on a worker thread of its
// own; its owner polls isDone() from the main thread, which puts the bundle on the loaded list
// once it is in. A download (HTTP, HTTPS, a file:// address or a plain path) streams into the
// cache folder while its CRC-32 is computed; only a whole transfer whose checksum matches and
// that opens as a bundle is kept. Made by BundleCache::LoadFromCacheOrDownload.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace platform {

class AssetBundle;

class BundleRequest {
  public:
    ~BundleRequest();
    BundleRequest(const BundleRequest&) = delete;
    BundleRequest& operator=(const BundleRequest&) = delete;

    // True once the bundle is loaded or the request has failed; the first true call puts the
    // bundle on the loaded list.
    bool isDone();
    // Blocks until at least bytes have been received or the request has ended (it then still
    // needs isDone() to be collected).
    void WaitForBytes(std::uint64_t bytes) const;
    // Share of the download received, 0..1 (1 once done); 0 while a cached copy is checked.
    float progress() const;
    std::uint64_t downloadedBytes() const { return downloaded_; }
    // The size the source announced (0 while unknown, and for a cached copy).
    std::uint64_t expectedBytes() const { return expected_; }
    // After isDone(): the loaded bundle, or null with the reason in error().
    AssetBundle* assetBundle() const { return bundle_; }
    const std::string& error() const { return error_; }
    // After isDone(): the bundle came from the cache, nothing was downloaded.
    bool fromCache() const { return fromCache_; }
    const std::string& url() const { return url_; }

  private:
    friend class BundleCache;
    BundleRequest(std::string url, int version, std::uint32_t crc);
    void Start();
    // The worker: the cached copy if it checks out, else the download.
    void Run();
    // Streams the bundle into path; false with error_ set.
    bool Download(const std::string& path, std::uint32_t& crc);
    bool CopyLocal(const std::string& from, const std::string& path, std::uint32_t& crc);

    std::string url_;
    // The address's cache folder, worked out on the main thread.
    std::string folder_;
    int version_;
    std::uint32_t crc_;
    std::thread worker_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> downloaded_{0};
    std::atomic<std::uint64_t> expected_{0};
    bool collected_ = false;
    // Written by the worker before finished_, read by the main thread after it.
    std::unique_ptr<AssetBundle> opened_;
    std::string error_;
    bool fromCache_ = false;
    AssetBundle* bundle_ = nullptr;
};

}  // namespace platform
