#pragma once
// Whole-file reads of input that may come from anywhere (a command-line path, a damaged asset):
// what is not a regular file (a FIFO, a device, a folder) is refused before a byte is read and
// without blocking on it, and a file is read only up to a cap, whatever size it claims.
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

class BoundedFile {
  public:
    // The bytes of the regular file at `path` (links followed), when it holds at most maxBytes.
    // Otherwise nullopt, and `error` says why in a few words for the caller to put after the
    // file's name: "no such file", "not a regular file", "larger than N bytes", "cannot open
    // (reason)" or "cannot read (reason)".
    static std::optional<std::string> Read(const std::string& path, std::size_t maxBytes,
                                           std::string& error);
};

}  // namespace platform
