// skyfare-bundle: packs content of an assets folder into a content bundle ("package") with its
// description ("info.json": size in bytes, version, CRC-32), the pair the start-up's bundle
// downloader reads from the streaming assets.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bundles/BundleWriter.h"
#include "platform/bundles/Crc32.h"
#include "platform/files/SafePath.h"
#include "platform/json/JsonNode.h"
#include "tools/common/ToolMain.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kTool = "skyfare-bundle";

constexpr const char* kUsage =
    "usage: skyfare-bundle --root DIR --out DIR --version N ENTRY...\n"
    "  Packs each ENTRY (a path inside --root, kept as the path inside the bundle) into\n"
    "  OUT/package, a zip archive, and writes OUT/info.json with the package's size in\n"
    "  bytes, the version N and its CRC-32. The same entries always give the same bytes.\n"
    "  Scenes are the entries scenes/<name>.json. Exit status: 0 written, 1 a file could\n"
    "  not be read or written, 2 bad usage.\n";

// Binary mode keeps the bytes exactly as stored. An empty file is a success with out left empty; a
// file that can't be opened returns false before out is touched.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Works in stages: parse the arguments, load every entry into memory, write the package, measure
// it, then write info.json. An entry that can't be read therefore ends the run before an existing
// package is touched. Options and entries may be mixed in any order, and a repeated option keeps
// its last value.
int Pack(int argc, char** argv) {
    std::string root, out;
    long long version = -1;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--root" && hasValue) {
            root = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--version" && hasValue) {
            // stoll throws on text that isn't a number or is out of range. Falling back to -1
            // leaves the rejection to the range check below, the same as when --version is never
            // given.
            try {
                version = std::stoll(argv[++i]);
            } catch (...) {
                version = -1;
            }
        } else if (arg.rfind("--", 0) == 0) {
            std::cerr << kTool << ": unknown or incomplete option " << arg << "\n" << kUsage;
            return 2;
        } else {
            names.push_back(arg);
        }
    }
    // version is parsed as long long so that 2147483648 is still seen as too large and refused,
    // while 2147483647 passes.
    if (root.empty() || out.empty() || version < 0 || version > INT32_MAX || names.empty()) {
        std::cerr << kTool << ": --root, --out, a --version from 0 and entries are needed\n"
                  << kUsage;
        return 2;
    }
    std::vector<platform::BundleWriter::Entry> entries;
    for (const std::string& name : names) {
        const auto path = platform::SafePath::Join(root, name, kTool);
        std::string bytes;
        if (!path || !ReadFile(*path, bytes)) {
            std::cerr << kTool << ": cannot read " << name << " in " << root << "\n";
            return 1;
        }
        entries.emplace_back(name, std::move(bytes));
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    const std::string package = (fs::path(out) / "package").string();
    if (const std::string error = platform::BundleWriter::Write(package, entries); !error.empty()) {
        std::cerr << kTool << ": " << error << "\n";
        return 1;
    }
    // Size and CRC are taken from the finished archive on disk, not from the entries, since
    // info.json describes the package as a whole.
    const std::optional<std::uint32_t> crc = platform::Crc32OfFile(package);
    const std::uintmax_t size = fs::file_size(package, ec);
    if (!crc || ec) {
        std::cerr << kTool << ": cannot read back " << package << "\n";
        return 1;
    }
    platform::JsonNode info = platform::JsonNode::NewObject();
    info.Set("size", static_cast<std::uint64_t>(size));
    info.Set("version", static_cast<std::int64_t>(version));
    // The unsigned type keeps a CRC above 2147483647 from turning negative.
    info.Set("checksum", static_cast<std::uint64_t>(*crc));
    std::ofstream file(fs::path(out) / "info.json", std::ios::binary | std::ios::trunc);
    file << info.ToString() << "\n";
    // Closing flushes the buffered text, so the test below also catches a write that fails only at
    // that point.
    file.close();
    if (!file) {
        std::cerr << kTool << ": cannot write " << out << "/info.json\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunTool(kTool, Pack, argc, argv);
}
