#pragma once
// The player's writable data folder (Application::persistentDataPath), for files the game keeps.
#include <optional>
#include <string>

namespace platform {

class PersistentData {
  public:
    // The folder itself.
    static std::string Path();
    // Path() + "/" + name, or nullopt (logged) for a name that would leave the folder.
    static std::optional<std::string> PathOf(const std::string& name);
};

}  // namespace platform
