#pragma once
// Packs content into a bundle file: a zip archive whose entries carry a fixed time stamp and no
// file attributes, so that the same content always gives the same bytes (and checksum).
#include <string>
#include <utility>
#include <vector>

namespace platform {

class BundleWriter {
  public:
    // (path inside the bundle, bytes)
    using Entry = std::pair<std::string, std::string>;

    // Writes the entries, in order, deflated, to path (through a file beside it, so a failed
    // write leaves nothing half-made under that name). Empty on success, else why it failed.
    static std::string Write(const std::string& path, const std::vector<Entry>& entries);
};

}  // namespace platform
