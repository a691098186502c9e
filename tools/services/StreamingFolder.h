#pragma once
// The streaming-assets part of skyfare-services: GET /<path> answers with the file at that path
// under a folder (the configuration files, a content bundle's "info.json" and "package"), at
// full speed or at a set number of bytes per second, so a download screen can be watched.
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>

namespace services {

struct StreamingFolder {
    std::filesystem::path folder;
    // 0: as fast as the connection goes.
    long long bytesPerSecond = 0;
};

// Registers the GET handler; log is called with every request it answers, stopping makes a
// slow answer end early (the server is going down).
void ServeStreamingFolder(httplib::Server& server, const StreamingFolder& streaming,
                          std::function<void(const httplib::Request&)> log,
                          const std::atomic<bool>& stopping);

}  // namespace services
