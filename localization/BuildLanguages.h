#pragma once
// The languages the build offers ("rova_builds.txt", "language"), as the configuration reader
// has loaded them.
#include <optional>
#include <string>
#include <vector>

// The build parameters' language codes in file order; none while the build parameters are not
// loaded (or the configuration reader is not part of the build).
std::optional<std::vector<std::string>> BuildLanguages();
