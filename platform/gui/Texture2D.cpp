/*
 * Holds RGBA pixels and fills them from PNG bytes, using zlib for checksums and decompression.
 * LoadImage hands the bytes to DecodePng, which walks the chunks, inflates the joined image data,
 * lets Unfilter restore the rows and expands the result to four bytes per pixel. A failure at one
 * of these steps gives an empty optional, so the texture's own members are replaced only after a
 * complete decode. The pixel accessors share one layout: rows from the top, without padding.
 */
#include "platform/gui/Texture2D.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace platform {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores integers with the high byte first: 00 00 01 02 reads as 258. The bytes are widened
// before shifting so that a high bit in p[0] does not land in a signed int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Picks whichever of left, above and upper left is closest to a + b - c, with ties going to a,
// then b. For a=10, b=20, c=15 the estimate is 15, the distances are 5, 5 and 0, and c is
// returned. Changing the tie order would decode wrong pixels.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; false for an unknown filter type.
bool Unfilter(std::vector<std::uint8_t>& raw, std::size_t rowBytes, int rows, int bpp) {
    // The row above the first one counts as all zeros.
    std::vector<std::uint8_t> prev(rowBytes, 0);
    for (int y = 0; y < rows; ++y) {
        // Rows in raw are rowBytes + 1 apart because a filter type byte precedes the pixels.
        std::uint8_t* line = raw.data() + std::size_t(y) * (rowBytes + 1);
        const std::uint8_t filter = line[0];
        std::uint8_t* cur = line + 1;
        // Must run left to right: a reads bytes of this row that have already been restored, bpp
        // positions back, which is the same channel of the previous pixel.
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= std::size_t(bpp) ? cur[i - bpp] : 0;
            const int b = prev[i];
            const int c = i >= std::size_t(bpp) ? prev[i - bpp] : 0;
            int add = 0;
            switch (filter) {
                case 0:
                    add = 0;
                    break;
                case 1:
                    add = a;
                    break;
                case 2:
                    add = b;
                    break;
                case 3:
                    // The sum is taken in int, so 255 and 254 average to 254 instead of wrapping
                    // first.
                    add = (a + b) / 2;
                    break;
                case 4:
                    add = Paeth(a, b, c);
                    break;
                default:
                    return false;
            }
            // The addition wraps modulo 256, as the format requires: 200 plus 100 gives 44.
            cur[i] = std::uint8_t(cur[i] + add);
        }
        std::memcpy(prev.data(), cur, rowBytes);
    }
    return true;
}

std::optional<DecodedPng> DecodePng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
    std::size_t at = 8;
    int width = 0, height = 0, colorType = -1;
    bool haveHeader = false, ended = false;
    std::vector<std::uint8_t> idat, palette, trns;
    while (!ended) {
        // A chunk takes 12 bytes besides its data: length, type and checksum. The next length
        // check keeps at from passing the end, so this unsigned subtraction cannot wrap.
        if (bytes.size() - at < 12) return std::nullopt;
        const std::uint32_t length = ReadU32(bytes.data() + at);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::uint8_t* type = bytes.data() + at + 4;
        const std::uint8_t* data = type + 4;
        const std::uint32_t crc = ReadU32(data + length);
        // The checksum covers the type and the data but not the length field, hence length + 4
        // starting at type.
        if (crc32(crc32(0, nullptr, 0), type, length + 4) != crc) return std::nullopt;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (!haveHeader && name != "IHDR") return std::nullopt;
        if (name == "IHDR") {
            if (haveHeader || length != 13) return std::nullopt;
            const std::uint32_t w = ReadU32(data), h = ReadU32(data + 4);
            const int depth = data[8];
            colorType = data[9];
            if (w == 0 || h == 0 || w > std::uint32_t(Texture2D::kMaxSide) ||
                h > std::uint32_t(Texture2D::kMaxSide))
                return std::nullopt;
            // The three zeros demand the standard compression and filter methods and no
            // interlacing; Unfilter relies on plain consecutive rows.
            if (depth != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0) return std::nullopt;
            if (colorType != 0 && colorType != 2 && colorType != 3 && colorType != 4 &&
                colorType != 6)
                return std::nullopt;
            width = int(w);
            height = int(h);
            haveHeader = true;
        } else if (name == "PLTE") {
            // A palette has three bytes per entry and at most 256 entries, so 768 bytes is the
            // limit.
            if (length % 3 != 0 || length > 768) return std::nullopt;
            palette.assign(data, data + length);
        } else if (name == "tRNS") {
            trns.assign(data, data + length);
        } else if (name == "IDAT") {
            // Image data may be split over several chunks at arbitrary points; the pieces form one
            // zlib stream and must be joined in file order before inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (name == "IEND") {
            ended = true;
        } else if ((type[0] & 0x20) == 0) {
            return std::nullopt;  // an unknown chunk the image cannot be shown without
        }
        at += std::size_t(length) + 12;
    }
    if (!haveHeader || idat.empty()) return std::nullopt;
    if (colorType == 3 && palette.empty()) return std::nullopt;

    const int channels = colorType == 0   ? 1
                         : colorType == 2 ? 3
                         : colorType == 3 ? 1
                         : colorType == 4 ? 2
                                          : 4;
    const std::size_t rowBytes = std::size_t(width) * channels;
    // An RGB image 3 wide and 2 high has 9 bytes per row, so 10 with the filter byte and 20 in
    // total. The side limit checked above keeps this at about 67 MB.
    const std::size_t expected = (rowBytes + 1) * std::size_t(height);
    std::vector<std::uint8_t> raw(expected);
    uLongf outLen = uLongf(expected);
    // Data that inflates to more than expected makes uncompress fail; a shorter result is caught
    // by comparing outLen, which uncompress sets to the bytes written.
    if (uncompress(raw.data(), &outLen, idat.data(), uLong(idat.size())) != Z_OK ||
        outLen != expected)
        return std::nullopt;
    if (!Unfilter(raw, rowBytes, height, channels)) return std::nullopt;

    DecodedPng out;
    out.width = width;
    out.height = height;
    out.rgba.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = raw.data() + std::size_t(y) * (rowBytes + 1) + 1;
        std::uint8_t* dst = out.rgba.data() + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, dst += 4) {
            const std::uint8_t* p = src + std::size_t(x) * channels;
            switch (colorType) {
                case 0:
                    dst[0] = dst[1] = dst[2] = p[0];
                    dst[3] = 255;
                    break;
                case 4:
                    dst[0] = dst[1] = dst[2] = p[0];
                    dst[3] = p[1];
                    break;
                case 2:
                    std::memcpy(dst, p, 3);
                    dst[3] = 255;
                    break;
                case 6:
                    std::memcpy(dst, p, 4);
                    break;
                case 3: {
                    const std::size_t index = p[0];
                    // With a 6-byte palette, index 1 ends at byte 5 and passes, while index 2
                    // would need byte 8 and rejects the image.
                    if (index * 3 + 2 >= palette.size()) return std::nullopt;
                    std::memcpy(dst, palette.data() + index * 3, 3);
                    // The transparency table may be shorter than the palette; entries beyond its
                    // end are opaque.
                    dst[3] = index < trns.size() ? trns[index] : 255;
                    break;
                }
            }
        }
    }
    return out;
}

}  // namespace

// The pixel buffer is sized from the clamped members, which works because width_ and height_ are
// declared before pixels_ and so are initialised first.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(std::size_t(width_) * height_ * 4, 0) {}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    auto decoded = DecodePng(bytes);
    if (!decoded) return false;
    width_ = decoded->width;
    height_ = decoded->height;
    pixels_ = std::move(decoded->rgba);
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // In an image 10 wide, the pixel at x=3, y=2 starts at byte (20 + 3) * 4 = 92.
    const std::uint8_t* p = pixels_.data() + (std::size_t(y) * width_ + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const Color32 c(color);
    std::uint8_t* p = pixels_.data() + (std::size_t(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Texture2D::Fill(const Color& color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, color);
}

}  // namespace platform
