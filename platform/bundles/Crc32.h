#pragma once
// The CRC-32 that content bundles are checked with (the zip and PNG one, as zlib computes it).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// crc carried on over size more bytes; start from 0.
std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t size);
// The checksum of the whole file; nothing when it cannot be read.
std::optional<std::uint32_t> Crc32OfFile(const std::string& path);

}  // namespace platform
