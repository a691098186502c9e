#pragma once
// Saving what the window shows: reads the drawn frame back from the GPU and writes it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Screenshot {
  public:
    // The back buffer's pixels (before Present), rows from the top, four bytes (R, G, B, A)
    // per pixel with alpha forced opaque. Needs the window's context.
    static std::vector<std::uint8_t> ReadPixels(int width, int height);
    // A PNG file of an image with rows from the top and four bytes (R, G, B, A) per pixel.
    static std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width,
                                               int height);
    // Reads the back buffer and writes it to path as a PNG; empty on success, else why.
    static std::string Save(const std::string& path, int width, int height);
};

}  // namespace platform
