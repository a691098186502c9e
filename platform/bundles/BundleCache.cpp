#include "platform/bundles/BundleCache.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/bundles/BundleRequest.h"
#include "platform/bundles/Crc32.h"
#include "platform/core/Application.h"
#include "platform/json/JsonNode.h"
#include "platform/net/HttpRequest.h"

namespace platform {

namespace fs = std::filesystem;

std::string BundleCache::Folder() {
    return Application::persistentDataPath() + "/bundles";
}

std::string BundleCache::EntryFolder(const std::string& url) {
    // Addresses are no file names; their checksum is, and the record keeps the address itself
    // so that two addresses of one checksum never pass for each other. Both leave out what an
    // address may carry that is not for a file to keep (a user:password part, a query).
    const std::string kept = HttpRequest::AddressForLog(url);
    char key[16];
    std::snprintf(key, sizeof key, "%08x", Crc32Update(0, kept.data(), kept.size()));
    return Folder() + "/" + key;
}

std::string BundleCache::BundleFile(const std::string& folder, int version) {
    return folder + "/" + std::to_string(version) + ".bundle";
}

std::string BundleCache::RecordFile(const std::string& folder, int version) {
    return folder + "/" + std::to_string(version) + ".json";
}

bool BundleCache::ReadRecord(const std::string& folder, const std::string& url, int version,
                             std::uint32_t& crc) {
    std::ifstream in(RecordFile(folder, version), std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<JsonNode> record = JsonNode::TryParse(text);
    std::error_code ec;
    if (!record || !record->IsObject() ||
        (*record)["address"].AsString() != HttpRequest::AddressForLog(url) ||
        (*record)["version"].AsLong(-1) != version || !(*record)["checksum"].IsNumber() ||
        !fs::is_regular_file(BundleFile(folder, version), ec))
        return false;
    crc = static_cast<std::uint32_t>((*record)["checksum"].AsLong());
    return true;
}

bool BundleCache::WriteRecord(const std::string& folder, const std::string& url, int version,
                              std::uint32_t crc, std::uint64_t size) {
    JsonNode record = JsonNode::NewObject();
    record.Set("address", HttpRequest::AddressForLog(url));
    record.Set("version", version);
    record.Set("checksum", static_cast<std::int64_t>(crc));
    record.Set("size", size);
    // Written aside and renamed, so a record is either whole or absent.
    const std::string path = RecordFile(folder, version);
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << record.ToString() << "\n";
        out.close();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

void BundleCache::Remove(const std::string& folder, int version) {
    std::error_code ec;
    fs::remove(RecordFile(folder, version), ec);
    fs::remove(BundleFile(folder, version), ec);
}

bool BundleCache::IsVersionCached(const std::string& url, int version) {
    std::uint32_t crc = 0;
    return ReadRecord(EntryFolder(url), url, version, crc);
}

bool BundleCache::ClearCache() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return !ec;
}

std::unique_ptr<BundleRequest> BundleCache::LoadFromCacheOrDownload(const std::string& url,
                                                                    int version,
                                                                    std::uint32_t crc) {
    std::unique_ptr<BundleRequest> request(new BundleRequest(url, version, crc));
    request->Start();
    return request;
}

}  // namespace platform
