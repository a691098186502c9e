/*
 * Checks a name segment by segment as plain text, without asking the file system, and only then
 * joins it to the root. Both kinds of slash separate segments on every platform.
 */
#include "platform/files/SafePath.h"

#include "platform/core/Debug.h"

namespace platform {

bool SafePath::IsContained(const std::string& name) {
    if (name.find('\0') != std::string::npos) return false;
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Only a whole segment counts: "a/..b" passes, while "a/../b" is refused at its second
        // segment.
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> SafePath::Join(const std::string& root, const std::string& name,
                                          const std::string& what) {
    if (!IsContained(name)) {
        Debug::LogError(what + ": refused the path \"" + name +
                        "\" (absolute paths and \"..\" may not leave " + root + ")");
        return std::nullopt;
    }
    if (name.empty()) return root;
    return root + "/" + name;
}

}  // namespace platform
