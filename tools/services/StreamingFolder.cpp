/*
 * Answers GET requests with files from one folder, at full speed or at a limited rate. A request
 * is logged, then its path is resolved to a regular file inside the folder; a path that fails
 * this, or a file that cannot be sized or opened, gets a 404. Otherwise the open stream goes to a
 * content provider, which the HTTP library calls for block after block once the handler has
 * returned. The stopping flag is held by reference and read at each block, so it must outlive the
 * server's answers.
 */
#include "tools/services/StreamingFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace services {

namespace {

namespace fs = std::filesystem;

// The file a request path names inside the folder, or empty when it names none or leaves it.
fs::path Resolve(const fs::path& folder, const std::string& requestPath) {
    if (requestPath.empty() || requestPath.front() != '/') return {};
    // The leading slash goes first, because joining an absolute path would discard the folder.
    // Normalising turns "/a/../b" into "b", while "/a/../../b" keeps a leading ".." and is refused
    // below.
    const fs::path relative = fs::path(requestPath.substr(1)).lexically_normal();
    if (relative.empty() || relative.is_absolute()) return {};
    for (const fs::path& part : relative)
        if (part == "..") return {};
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    const fs::path file = fs::weakly_canonical(root / relative, ec);
    if (ec) return {};
    // A link inside the folder may not lead out of it either.
    const auto [end, rest] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The comparison goes by path component, not by character: with root /srv/a, the file
    // /srv/ab/x differs at "ab" and is refused.
    if (end != root.end() || !fs::is_regular_file(file, ec)) return {};
    return file;
}

std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain";
    return "application/octet-stream";
}

}  // namespace

void ServeStreamingFolder(httplib::Server& server, const StreamingFolder& streaming,
                          std::function<void(const httplib::Request&)> log,
                          const std::atomic<bool>& stopping) {
    server.Get(
        R"(/.+)", [streaming, log, &stopping](const httplib::Request& req, httplib::Response& res) {
            log(req);
            const fs::path file = Resolve(streaming.folder, req.path);
            std::error_code ec;
            const std::uintmax_t size = file.empty() ? 0 : fs::file_size(file, ec);
            auto in = file.empty() || ec ? nullptr
                                         : std::make_shared<std::ifstream>(file, std::ios::binary);
            if (!in || !*in) {
                res.status = 404;
                res.set_content("{\"error\": \"nothing is served at " + req.path + "\"}",
                                "application/json");
                return;
            }
            // Slices of a tenth of a second keep a slow answer smooth and its stop prompt.
            const long long rate = streaming.bytesPerSecond;
            // A rate of 1000 gives 100 bytes per call. Rates below 10 still give 1 byte, since an
            // empty block would end the answer.
            const std::size_t slice = rate > 0 ? static_cast<std::size_t>(std::max(1LL, rate / 10))
                                               : std::size_t{1} << 20;
            res.set_content_provider(
                static_cast<std::size_t>(size), ContentType(file),
                [in, slice, rate, &stopping](std::size_t offset, std::size_t length,
                                             httplib::DataSink& sink) {
                    if (stopping) return false;
                    if (rate > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    std::vector<char> block(std::min(slice, length));
                    in->seekg(static_cast<std::streamoff>(offset));
                    in->read(block.data(), static_cast<std::streamsize>(block.size()));
                    const auto got = static_cast<std::size_t>(in->gcount());
                    // Reading nothing, as when the file has shrunk since it was sized, ends the
                    // answer instead of retrying forever.
                    return got > 0 && sink.write(block.data(), got);
                });
        });
}

}  // namespace services
