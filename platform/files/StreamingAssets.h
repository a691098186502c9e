#pragma once
// The read-only streaming-assets folder (<assets>/streaming). Its files are read directly, or
// through an HTTP request when the folder is an address ("://"), as inside an app package.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class HttpRequest;

class StreamingAssets {
  public:
    // Limit for one read through a request; a stalled package read must not hang the caller.
    static constexpr long kWebReadTimeoutMs = 60000;
    // The largest file read from the folder; a FIFO or a device there is refused unread.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

    // The folder (or address) of the streaming assets.
    static std::string Path();
    // Path() + "/" + name; a name that would leave the folder is logged and throws
    // std::invalid_argument.
    static std::string Combine(const std::string& name);
    // True when path is an address to fetch rather than a file ("://" inside).
    static bool IsWebPath(const std::string& path);

    // The file's text (a UTF-8 byte-order mark dropped); throws std::runtime_error when it
    // cannot be read, std::invalid_argument for a refused name. A read through an address
    // blocks for at most webTimeoutMs.
    static std::string ReadText(const std::string& name, long webTimeoutMs = kWebReadTimeoutMs);
    // The file's bytes unchanged; throws like ReadText.
    static std::vector<std::uint8_t> ReadBytes(const std::string& name);
    // A started request for the file (a plain folder is read as a "file://" address), for
    // callers that wait frame by frame; it gives up after timeoutMs.
    static std::unique_ptr<HttpRequest> Fetch(const std::string& name,
                                              long timeoutMs = kWebReadTimeoutMs);
    // Drops a leading UTF-8 byte-order mark.
    static std::string StripBom(std::string text);
};

}  // namespace platform
