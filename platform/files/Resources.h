#pragma once
// Assets shipped in <assets>/resources, found by their path without extension ("loc",
// "Image/checkbox_false"), and the text assets of a content folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A text or data asset: its name (file name without extension) and its content.
struct TextAsset {
    std::string name;
    std::string path;                 // the file it was read from
    std::string text;                 // the content as text, a UTF-8 byte-order mark dropped
    std::vector<std::uint8_t> bytes;  // the content unchanged
};

class Resources {
  public:
    // Extensions of text assets, in the order a lookup tries them.
    static const std::vector<std::string>& TextExtensions();
    // Extensions of image assets, in the order a lookup tries them.
    static const std::vector<std::string>& ImageExtensions();

    // The resources folder.
    static std::string Root();
    // The text asset at this path, or nullopt when there is none (or the path is refused).
    static std::optional<TextAsset> LoadText(const std::string& path);
    // The encoded bytes of the image at this path, or nullopt like LoadText.
    static std::optional<std::vector<std::uint8_t>> LoadImageBytes(const std::string& path);
    // Every text asset in this folder and below it, sorted by name (then by file path).
    static std::vector<TextAsset> LoadAllText(const std::string& folder);
};

}  // namespace platform
