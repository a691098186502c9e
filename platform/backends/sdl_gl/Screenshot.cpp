/*
 * Turns the frame in the back buffer into a PNG in memory, and only then opens the output file.
 * Save drives the path: ReadPixels delivers RGBA rows from the top, EncodePng compresses them with
 * zlib and wraps them in PNG chunks, and the bytes go to disk. An empty vector is how a step
 * reports failure, and Save turns it into a message for the caller. The GL functions must be
 * loaded and the context current before reading.
 */
#include "platform/backends/sdl_gl/Screenshot.h"

#include <zlib.h>

#include <cstring>
#include <fstream>

#include "platform/backends/sdl_gl/GlApi.h"

namespace platform {

namespace {

// PNG stores integers with the most significant byte first, whatever the host's byte order: a
// width of 1280 (0x500) becomes 00 00 05 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4],
           const std::vector<std::uint8_t>& data) {
    // The length field counts the data alone, so IHDR writes 13 and IEND writes 0.
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the start is taken after
    // the length is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> Screenshot::ReadPixels(int width, int height) {
    if (width <= 0 || height <= 0 || !gl.loaded()) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    gl.ReadBuffer(GL_BACK);
    // A larger alignment left by other code could pad the rows and overrun the buffer, which has
    // exactly width * 4 bytes per row.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL delivers the bottom row first; with a height of 3, output row 0 is copied from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

std::vector<std::uint8_t> Screenshot::EncodePng(const std::vector<std::uint8_t>& rgba, int width,
                                                int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // A longer buffer is accepted and its tail ignored; a shorter one would make the row loop read
    // past its end.
    if (rgba.size() < row * static_cast<std::size_t>(height)) return {};
    // Each row starts with its filter type; 0 leaves the bytes as they are.
    std::vector<std::uint8_t> raw;
    // One extra byte per row holds the filter type: a 2 by 2 image takes (8 + 1) * 2 = 18 bytes.
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto* begin = rgba.data() + static_cast<std::size_t>(y) * row;
        raw.insert(raw.end(), begin, begin + row);
    }
    // This is the worst-case size, so the output buffer cannot be too small. compress2 then
    // overwrites packedSize with the real length, which the resize below trims to.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

std::string Screenshot::Save(const std::string& path, int width, int height) {
    const std::vector<std::uint8_t> pixels = ReadPixels(width, height);
    if (pixels.empty()) return "nothing to read back (no window or an empty frame)";
    const std::vector<std::uint8_t> png = EncodePng(pixels, width, height);
    if (png.empty()) return "the PNG encoder failed";
    // An existing file is truncated here, after reading and encoding have succeeded, so a failure
    // in those steps leaves it untouched.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + path;
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a late write error shows up in the check that
    // follows.
    out.close();
    if (!out) return "cannot write " + path;
    return "";
}

}  // namespace platform
