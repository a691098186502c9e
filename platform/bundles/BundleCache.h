#pragma once
// The content-bundle cache in the data folder (<data>/bundles): one bundle per address and
// version, each with a record of its address (without a user:password part or a query),
// version, CRC-32 and size. Nothing enters it that
// failed its checksum or came in cut short, and a cached copy is checked again before it is
// opened. Main thread only (a request's worker writes its own entry).
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class BundleRequest;

class BundleCache {
  public:
    // <persistent data>/bundles.
    static std::string Folder();
    // True when a bundle of this address and version is in the cache.
    static bool IsVersionCached(const std::string& url, int version);
    // Removes every cached bundle; false when something could not be removed.
    static bool ClearCache();
    // Starts loading the bundle at url: the cached copy of this version when it is there and
    // checks out, else a download that is cached once it has passed its checks. A crc of 0
    // checks only that the transfer was whole and opens as a bundle.
    static std::unique_ptr<BundleRequest> LoadFromCacheOrDownload(const std::string& url,
                                                                  int version, std::uint32_t crc);

  private:
    friend class BundleRequest;
    // The folder of one address's entries (worked out on the main thread: the request's
    // worker gets it handed over, with the paths below taking it).
    static std::string EntryFolder(const std::string& url);
    static std::string BundleFile(const std::string& folder, int version);
    static std::string RecordFile(const std::string& folder, int version);
    // The recorded checksum of a cached bundle of this address and version, or false.
    static bool ReadRecord(const std::string& folder, const std::string& url, int version,
                           std::uint32_t& crc);
    static bool WriteRecord(const std::string& folder, const std::string& url, int version,
                            std::uint32_t crc, std::uint64_t size);
    static void Remove(const std::string& folder, int version);
};

}  // namespace platform
