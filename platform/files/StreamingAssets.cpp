/*
 * Reads streaming assets from a plain folder or from an address behind one interface. Names are
 * first joined to the root by Combine, which throws on a refused name; the joined path then
 * decides between a direct capped read and an HTTP request. The blocking reads share one helper
 * and differ in whether the byte-order mark is dropped. Fetch serves both kinds of root by turning
 * a folder path into a file address.
 */
#include "platform/files/StreamingAssets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/files/BoundedFile.h"
#include "platform/files/SafePath.h"
#include "platform/net/HttpRequest.h"

namespace platform {

namespace {

std::string ReadRaw(const std::string& name, long webTimeoutMs) {
    const std::string path = StreamingAssets::Combine(name);
    if (StreamingAssets::IsWebPath(path)) {
        // Fetch is given the name, not the joined path, because it does the joining itself.
        auto request = StreamingAssets::Fetch(name, webTimeoutMs);
        // This loop has no limit of its own; it relies on the timeout Fetch set to finish the
        // request.
        while (!request->Wait(10)) {
        }
        if (request->result() != HttpResult::Success)
            throw std::runtime_error("Could not read \"" + path + "\": " + request->error());
        return request->text();
    }
    std::string error;
    std::optional<std::string> content =
        BoundedFile::Read(path, StreamingAssets::kMaxFileBytes, error);
    // This matches the exact wording BoundedFile uses for a missing file; if that text changes, a
    // missing file falls through to the general message below.
    if (!content && error == "no such file")
        throw std::runtime_error("Could not find file \"" + path + "\"");
    if (!content) throw std::runtime_error("Could not read file \"" + path + "\": " + error);
    // Moved out of the optional so that a file of up to 64 MB is not copied.
    return std::move(*content);
}

}  // namespace

std::string StreamingAssets::Path() {
    return Application::streamingAssetsPath();
}

std::string StreamingAssets::Combine(const std::string& name) {
    auto path = SafePath::Join(Path(), name, "StreamingAssets");
    if (!path) throw std::invalid_argument("Refused streaming-assets path \"" + name + "\"");
    return *path;
}

bool StreamingAssets::IsWebPath(const std::string& path) {
    return path.find("://") != std::string::npos;
}

std::string StreamingAssets::ReadText(const std::string& name, long webTimeoutMs) {
    return StripBom(ReadRaw(name, webTimeoutMs));
}

std::vector<std::uint8_t> StreamingAssets::ReadBytes(const std::string& name) {
    std::string raw = ReadRaw(name, kWebReadTimeoutMs);
    return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

std::unique_ptr<HttpRequest> StreamingAssets::Fetch(const std::string& name, long timeoutMs) {
    std::string path = Combine(name);
    if (!IsWebPath(path)) {
        // A plain folder is fetched as a file address, so callers need only one way to wait.
        std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
        path = "file://";
        // Encoded one character at a time so that slashes stay path separators while the rest goes
        // through UrlEncode.
        for (char c : absolute)
            path += c == '/' ? std::string("/") : HttpRequest::UrlEncode({&c, 1});
    }
    auto request = HttpRequest::Get(path);
    request->SetTimeoutMs(timeoutMs);
    request->Send();
    return request;
}

std::string StreamingAssets::StripBom(std::string text) {
    // Only one leading mark is removed; text shorter than three bytes comes back unchanged.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

}  // namespace platform
