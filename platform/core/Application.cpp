/*
 * Keeps the application's settings and quit state in one process-wide object that the static
 * accessors read and write. The state and the quitting event are built on first use, so code
 * running during static initialisation can already call in. A quit request sets a flag, stores the
 * exit code and runs the handlers inside the call; stopping is left to whoever polls the flag.
 */
#include "platform/core/Application.h"

#include <atomic>
#include <cstdlib>
#include <utility>

#include "platform/base/ClassState.h"

namespace platform {

namespace {
// Tests and tools run from build folders: the source tree they name holds the assets.
std::string DefaultAssets() {
    // Read once, when the state is first built; an unset or empty variable gives the relative
    // folder "assets".
    const char* root = std::getenv("SKYFARE_ROOT");
    return root && *root ? std::string(root) + "/assets" : "assets";
}

struct AppState {
    std::string dataPath = ".";
    std::string assetsPath = DefaultAssets();
    std::string streamingPath;  // empty: <assets>/streaming
    std::atomic<bool> quit{false};
    int exitCode = 0;
    int targetFps = -1;
#ifdef NDEBUG
    bool debugBuild = false;
#else
    bool debugBuild = true;
#endif
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
};
AppState& State() {
    static AppState s;
    return s;
}
}  // namespace

const std::string& Application::persistentDataPath() {
    return State().dataPath;
}
void Application::SetPersistentDataPath(const std::string& path) {
    State().dataPath = path;
}
const std::string& Application::assetsPath() {
    return State().assetsPath;
}
void Application::SetAssetsPath(const std::string& path) {
    State().assetsPath = path;
}
std::string Application::streamingAssetsPath() {
    const AppState& s = State();
    return s.streamingPath.empty() ? s.assetsPath + "/streaming" : s.streamingPath;
}
// A lone "/" survives, while "/srv/data//" becomes "/srv/data".
void Application::SetStreamingAssetsPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    State().streamingPath = std::move(path);
}

void Application::Quit(int exitCode) {
    // The exchange lets only the first request through: after Quit(2), Quit(0) neither changes the
    // code nor raises the event again.
    if (State().quit.exchange(true)) return;
    State().exitCode = exitCode;
    quitting().Invoke();
}
bool Application::QuitRequested() {
    return State().quit;
}
int Application::ExitCode() {
    return State().exitCode;
}
Event<>& Application::quitting() {
    static Event<> e;
    return e;
}

int Application::targetFrameRate() {
    return State().targetFps;
}
void Application::targetFrameRate(int fps) {
    State().targetFps = fps;
}
bool Application::isDebugBuild() {
    return State().debugBuild;
}
void Application::isDebugBuild(bool value) {
    State().debugBuild = value;
}
bool Application::isPlaying() {
    return true;
}
RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::platform(RuntimePlatform p) {
    State().platform = p;
}
const std::string& Application::version() {
    static const std::string v = SKYFARE_VERSION;
    return v;
}

// Data path, assets path, debug flag and platform keep their values. Subscribers to quitting are
// dropped and must subscribe again.
void Application::Reset() {
    auto& s = State();
    s.quit = false;
    s.exitCode = 0;
    s.targetFps = -1;
    s.streamingPath.clear();
    quitting().Clear();
}
// The constant exists for its initialiser, which registers Reset under this name during static
// initialisation.
[[maybe_unused]] const bool kApplicationStateRegistered =
    platform::ClassState::Register("Application", &Application::Reset);

}  // namespace platform
