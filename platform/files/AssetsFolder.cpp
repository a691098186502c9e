#include "platform/files/AssetsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"

namespace platform {

std::string AssetsFolder::Path() {
    const std::string& set = Application::assetsPath();
    if (set.empty() || set.find("://") != std::string::npos) return set;
    const std::filesystem::path path(set);
    std::error_code ec;
    if (path.is_absolute() || std::filesystem::exists(path, ec)) return set;
    const char* root = std::getenv("SKYFARE_ROOT");
    if (!root || !*root) return set;
    const std::filesystem::path underRoot = std::filesystem::path(root) / path;
    return std::filesystem::exists(underRoot, ec) ? underRoot.string() : set;
}

}  // namespace platform
