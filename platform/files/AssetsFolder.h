#pragma once
// Where the shipped assets live. The app sets the root at start with
// Application::SetAssetsPath; a relative root that is missing from the working folder is looked
// up under $SKYFARE_ROOT, so tests and tools run from a build folder still find the sources'
// "assets".
#include <string>

namespace platform {

class AssetsFolder {
  public:
    // The assets root as it is used: an address ("://") or folder as set, or the relative
    // folder resolved under $SKYFARE_ROOT when it is not in the working folder.
    static std::string Path();
};

}  // namespace platform
