/*
 * Computes zlib's CRC-32 over memory or a whole file, the file version feeding 1 MiB blocks
 * through the memory version and carrying the sum along.
 */
#include "platform/bundles/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const Bytef*>(data);
    // zlib takes at most a uInt per call.
    while (size > 0) {
        // Pieces of at most 1 GiB fit a uInt: 2.5 GiB goes in as 1, 1 and 0.5.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = static_cast<std::uint32_t>(::crc32(crc, bytes, chunk));
        bytes += chunk;
        size -= chunk;
    }
    return crc;
}

std::optional<std::uint32_t> Crc32OfFile(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return std::nullopt;
    std::vector<unsigned char> block(1 << 20);
    std::uint32_t crc = 0;
    std::size_t n = 0;
    while ((n = std::fread(block.data(), 1, block.size(), file.get())) > 0)
        crc = Crc32Update(crc, block.data(), n);
    // A zero read means either end of file or an error; only this check tells them apart. An empty
    // file gives 0.
    if (std::ferror(file.get())) return std::nullopt;
    return crc;
}

}  // namespace platform
