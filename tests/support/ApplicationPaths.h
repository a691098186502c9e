#pragma once
// Keeps the application's folders and build flag for the life of a fixture: a test that points
// the assets or the data folder elsewhere leaves the next test of its process the folders it
// would have had in a process of its own.
#include <string>

#include "platform/core/Application.h"

namespace platform {

class KeepApplicationPaths {
  public:
    KeepApplicationPaths()
        : assets_(Application::assetsPath()),
          data_(Application::persistentDataPath()),
          debugBuild_(Application::isDebugBuild()) {}
    ~KeepApplicationPaths() {
        Application::SetAssetsPath(assets_);
        Application::SetPersistentDataPath(data_);
        Application::isDebugBuild(debugBuild_);
    }
    KeepApplicationPaths(const KeepApplicationPaths&) = delete;
    KeepApplicationPaths& operator=(const KeepApplicationPaths&) = delete;

  private:
    std::string assets_;
    std::string data_;
    bool debugBuild_;
};

}  // namespace platform
