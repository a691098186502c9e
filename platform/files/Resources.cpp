/*
 * Turns resource names without extension into files under the assets root and loads them whole
 * into memory. A single lookup joins the name to the root through SafePath and then probes one
 * extension after another, while the folder load walks a tree and filters it by the text
 * extensions. Text from both routes is built by the same helper, and file contents are read
 * through BoundedFile under a fixed cap. A name with no file gives nullopt silently; a file that
 * is found but cannot be read is logged as well. Nothing is cached, so a repeated call reads the
 * disk again.
 */
#include "platform/files/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/files/BoundedFile.h"
#include "platform/files/SafePath.h"
#include "platform/files/StreamingAssets.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadFile(const fs::path& file) {
    // Tables and data assets are a few kilobytes; a damaged tree must not cost gigabytes.
    constexpr std::size_t kMaxResourceBytes = 64 * 1024 * 1024;
    std::string error;
    std::optional<std::string> content = BoundedFile::Read(file.string(), kMaxResourceBytes, error);
    if (!content) Debug::LogError("Resources: cannot read " + file.string() + " (" + error + ")");
    return content;
}

bool IsRegularFile(const fs::path& file) {
    std::error_code ec;
    // With the error code, a missing file or a failed status query gives false instead of an
    // exception.
    return fs::is_regular_file(file, ec);
}

std::optional<TextAsset> MakeAsset(const fs::path& file) {
    auto raw = ReadFile(file);
    if (!raw) return std::nullopt;
    TextAsset asset;
    // Only the last extension is dropped: "level.1.json" gets the name "level.1".
    asset.name = file.stem().string();
    asset.path = file.string();
    // The bytes are copied before the buffer is moved into StripBom on the next line; in the other
    // order they could be lost.
    asset.bytes.assign(raw->begin(), raw->end());
    asset.text = StreamingAssets::StripBom(std::move(*raw));
    return asset;
}

// The first file path + extension that exists, trying the extensions in order.
std::optional<fs::path> FindWithExtension(const std::string& path,
                                          const std::vector<std::string>& extensions) {
    auto base = SafePath::Join(Resources::Root(), path, "Resources");
    // Join accepts "" as the root itself, so without this check an empty name would probe for a
    // file called just ".txt" there.
    if (!base || path.empty()) return std::nullopt;
    // The extension is added to the name, not swapped in, and the first hit wins: with both
    // loc.txt and loc.json present, "loc" loads loc.txt.
    for (const auto& ext : extensions) {
        fs::path file(*base + ext);
        if (IsRegularFile(file)) return file;
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& Resources::TextExtensions() {
    static const std::vector<std::string> list = {".txt",  ".json",  ".xml",  ".tsv",
                                                  ".csv",  ".bytes", ".yaml", ".yml",
                                                  ".html", ".htm",   ".fnt"};
    return list;
}

const std::vector<std::string>& Resources::ImageExtensions() {
    static const std::vector<std::string> list = {".png", ".jpg", ".jpeg"};
    return list;
}

std::string Resources::Root() {
    return Application::assetsPath() + "/resources";
}

std::optional<TextAsset> Resources::LoadText(const std::string& path) {
    auto file = FindWithExtension(path, TextExtensions());
    if (!file) return std::nullopt;
    return MakeAsset(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadImageBytes(const std::string& path) {
    auto file = FindWithExtension(path, ImageExtensions());
    if (!file) return std::nullopt;
    auto raw = ReadFile(*file);
    if (!raw) return std::nullopt;
    return std::vector<std::uint8_t>(raw->begin(), raw->end());
}

std::vector<TextAsset> Resources::LoadAllText(const std::string& folder) {
    std::vector<TextAsset> assets;
    auto dir = SafePath::Join(Root(), folder, "Resources");
    if (!dir) return assets;
    std::error_code ec;
    if (!fs::is_directory(*dir, ec)) return assets;
    const auto& extensions = TextExtensions();
    // The iterator reports through ec instead of throwing. A failed step ends the walk, and the
    // assets gathered so far are still returned after the error is logged.
    for (fs::recursive_directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        // The comparison is exact, so a file ending in ".TXT" is skipped.
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        if (auto asset = MakeAsset(it->path())) assets.push_back(std::move(*asset));
    }
    if (ec) Debug::LogError("Resources: cannot list " + *dir + ": " + ec.message());
    // Directory order is unspecified; sorting makes the result repeatable, and the path settles
    // files of the same name in different subfolders.
    std::sort(assets.begin(), assets.end(), [](const TextAsset& a, const TextAsset& b) {
        return a.name != b.name ? a.name < b.name : a.path < b.path;
    });
    return assets;
}

}  // namespace platform
