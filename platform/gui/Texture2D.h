#pragma once
// An RGBA image in memory that GUI controls can show; filled from encoded image bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/GuiTypes.h"

namespace platform {

class Texture2D {
  public:
    // Largest width or height LoadImage accepts, so a hostile header cannot ask for gigabytes.
    static constexpr int kMaxSide = 4096;

    // A blank (fully transparent) image of this size; negative sizes count as 0.
    Texture2D(int width, int height);

    // A label for logs and backends (e.g. the resource it came from); empty by default.
    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    // Replaces size and pixels with a decoded PNG (any depth, grey, grey+alpha, RGB, RGBA or
    // palette, interlaced or not). False, with the image unchanged, for anything else: a
    // damaged chunk, a side over kMaxSide, a palette index past the palette.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // The pixel at column x, row y counted from the top; clear outside the image.
    Color GetPixel(int x, int y) const;
    // Sets one pixel (channels clamped to 0..1); ignored outside the image.
    void SetPixel(int x, int y, const Color& color);
    // Every pixel set to this colour.
    void Fill(const Color& color);
    // Rows from the top, four bytes (R, G, B, A) per pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
