#include "platform/gui/Texture2D.h"

#include <stb/stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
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

void WriteU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// What the checks of a PNG's chunks found out on the way.
struct PngLayout {
    int colorType = -1;
    int depth = 0;
    // Where the palette's chunk starts (its length field) and how many colours it holds.
    std::size_t paletteAt = 0;
    std::size_t paletteColours = 0;
};

// Checks the file's structure before the decoder sees it: the signature, every chunk's CRC
// (so a damaged file is refused rather than shown damaged), the header first, a size within
// kMaxSide, and no critical chunk the image cannot be shown without.
std::optional<PngLayout> CheckPng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
    std::size_t at = 8;
    PngLayout layout;
    bool haveHeader = false, haveData = false, ended = false;
    while (!ended) {
        if (bytes.size() - at < 12) return std::nullopt;
        const std::uint32_t length = ReadU32(bytes.data() + at);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::uint8_t* type = bytes.data() + at + 4;
        const std::uint8_t* data = type + 4;
        const std::uint32_t crc = ReadU32(data + length);
        if (crc32(crc32(0, nullptr, 0), type, length + 4) != crc) return std::nullopt;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (!haveHeader && name != "IHDR") return std::nullopt;
        if (name == "IHDR") {
            if (haveHeader || length != 13) return std::nullopt;
            const std::uint32_t w = ReadU32(data), h = ReadU32(data + 4);
            if (w == 0 || h == 0 || w > std::uint32_t(Texture2D::kMaxSide) ||
                h > std::uint32_t(Texture2D::kMaxSide))
                return std::nullopt;
            layout.depth = data[8];
            layout.colorType = data[9];
            haveHeader = true;
        } else if (name == "PLTE") {
            if (length % 3 != 0 || length > 768) return std::nullopt;
            layout.paletteAt = at;
            layout.paletteColours = length / 3;
        } else if (name == "IDAT") {
            haveData = true;
        } else if (name == "IEND") {
            ended = true;
        } else if ((type[0] & 0x20) == 0 && name != "tRNS") {
            return std::nullopt;  // an unknown chunk the image cannot be shown without
        }
        at += std::size_t(length) + 12;
    }
    if (!haveHeader || !haveData) return std::nullopt;
    if (layout.colorType == 3 && layout.paletteColours == 0) return std::nullopt;
    return layout;
}

// The file with its palette filled up to 256 colours of one shade, so that every index the
// pixels may hold names a colour.
std::vector<std::uint8_t> WithFullPalette(std::span<const std::uint8_t> bytes,
                                          const PngLayout& layout, std::uint8_t shade) {
    const std::size_t at = layout.paletteAt;
    const std::size_t length = layout.paletteColours * 3;
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<long>(at));
    std::vector<std::uint8_t> chunk = {'P', 'L', 'T', 'E'};
    chunk.insert(chunk.end(), bytes.begin() + static_cast<long>(at + 8),
                 bytes.begin() + static_cast<long>(at + 8 + length));
    chunk.resize(4 + 768, shade);
    WriteU32(out, 768);
    out.insert(out.end(), chunk.begin(), chunk.end());
    WriteU32(out, std::uint32_t(crc32(crc32(0, nullptr, 0), chunk.data(), uInt(chunk.size()))));
    out.insert(out.end(), bytes.begin() + static_cast<long>(at + 12 + length), bytes.end());
    return out;
}

std::optional<DecodedPng> Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    DecodedPng out;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return out;
}

// Decodes a PNG through the image library, after the structure checks. A pixel whose palette
// index lies past the palette is an error the library would show in whatever colour it found
// there: a palette shorter than the depth allows is filled up twice with different shades, and
// an image that comes out differently is refused.
std::optional<DecodedPng> DecodePng(std::span<const std::uint8_t> bytes) {
    const auto layout = CheckPng(bytes);
    if (!layout) return std::nullopt;
    const std::size_t possible = std::size_t(1) << std::min(layout->depth, 8);
    if (layout->colorType != 3 || layout->paletteColours >= possible) return Decode(bytes);
    auto dark = Decode(WithFullPalette(bytes, *layout, 0));
    const auto light = Decode(WithFullPalette(bytes, *layout, 255));
    if (!dark || !light || dark->rgba != light->rgba) return std::nullopt;
    return dark;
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
