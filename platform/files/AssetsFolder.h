#pragma once
// Where the shipped assets live: the root the app sets with Application::SetAssetsPath (by
// default $SKYFARE_ROOT/assets when that is set, so tests and tools find the sources' assets).
#include <string>

namespace platform {

class AssetsFolder {
  public:
    // The assets root: a folder or an address ("://").
    static std::string Path();
};

}  // namespace platform
