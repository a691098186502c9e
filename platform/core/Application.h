#pragma once
// The running application: its folders, quitting, frame pacing and build flags.
#include <string>

#include "platform/core/Event.h"

namespace platform {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, tvOS, OSXPlayer, WSAPlayer };

class Application {
  public:
    // Folder of the player's saved data (the settings store, logs, caches).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // Root of the shipped assets; streaming assets and resources live below it.
    static const std::string& assetsPath();
    static void SetAssetsPath(const std::string& path);
    // The read-only streaming assets (the configuration files, the content bundle): the folder
    // <assets>/streaming, unless SetStreamingAssetsPath named another folder or an address.
    static std::string streamingAssetsPath();
    // "" goes back to <assets>/streaming; a trailing "/" is dropped.
    static void SetStreamingAssetsPath(std::string path);

    // Asks the main loop to stop after the current frame with this exit code.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    // Raised once when a quit is requested, before the loop stops.
    static Event<>& quitting();

    // Frames per second the main loop paces itself to; -1 means as fast as possible.
    static int targetFrameRate();
    static void targetFrameRate(int fps);
    // A development build: compiled without NDEBUG, i.e. CMake's Debug type (the "dev" and
    // "asan" presets); the "release" preset (RelWithDebInfo) and Release builds are not.
    // Development-only overlays and traces ask this. The setter is for tests and tools.
    static bool isDebugBuild();
    static void isDebugBuild(bool value);
    static bool isPlaying();
    static RuntimePlatform platform();
    static void platform(RuntimePlatform p);
    // The release version (the build's project version, e.g. "0.1.0"); a rebuild keeps it.
    static const std::string& version();

    // Back to the start-up state (in-process tests).
    static void Reset();
};

}  // namespace platform
