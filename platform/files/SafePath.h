#pragma once
// Joins names that come from outside (content, configuration, callers) to a root folder without
// letting them leave it: absolute names and ".." segments are refused.
#include <optional>
#include <string>

namespace platform {

class SafePath {
  public:
    // True for a relative name without ".." segments or NUL bytes ("" names the root itself).
    static bool IsContained(const std::string& name);
    // root + "/" + name, or nullopt (with a logged error naming `what`) for a refused name.
    static std::optional<std::string> Join(const std::string& root, const std::string& name,
                                           const std::string& what);
};

}  // namespace platform
