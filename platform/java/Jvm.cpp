/*
 * Gathers class-path entries and system properties until the VM start, then freezes them and hands
 * a copy to the backend. Available() and the thread of StartSoon() go through one once-flag, so
 * whichever arrives first runs Start() and the other waits for it or skips it. Start() leaves its
 * outcome in a running flag and a note, which Available() reads afterwards.
 */
#include "platform/java/Jvm.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/java/JavaBackend.h"

#ifndef SKYFARE_PLUGINS_JAR
#define SKYFARE_PLUGINS_JAR ""
#endif

namespace platform {

namespace {

struct StartConfig {
    std::mutex mutex;
    bool started = false;
    std::vector<std::string> extraEntries;
    std::map<std::string, std::string> properties;
    std::string classPath;
};
StartConfig& Config() {
    static StartConfig config;
    return config;
}

std::once_flag g_startOnce;
std::atomic<bool> g_running{false};

// What the start has to say, logged by the first Available() on its caller's thread (a start on
// a thread of its own must not call the log's listeners from there).
struct StartNote {
    bool failed = false;
    std::string text;
};
StartNote g_note;
std::atomic<bool> g_noteLogged{false};

// The thread of StartSoon, joined by the first Available() or at the latest at exit.
struct Starter {
    std::mutex mutex;
    std::thread thread;
    // Destroying a std::thread that is still joinable would terminate the process.
    ~Starter() {
        if (thread.joinable()) thread.join();
    }
};
Starter& TheStarter() {
    static Starter starter;
    return starter;
}

// With SKYFARE_JAVA_CLASSPATH "x.jar" and extras "a.jar", "b.jar" this gives "x.jar:a.jar:b.jar";
// a variable set to nothing counts as unset.
std::string BuildClassPath(const std::vector<std::string>& extra) {
    const char* fromEnv = std::getenv("SKYFARE_JAVA_CLASSPATH");
    std::string path = fromEnv && *fromEnv ? fromEnv : SKYFARE_PLUGINS_JAR;
    for (const auto& entry : extra) {
        if (!path.empty()) path += ':';
        path += entry;
    }
    return path;
}

void Start() {
    std::string classPath;
    std::map<std::string, std::string> properties;
    {
        auto& config = Config();
        std::lock_guard<std::mutex> lock(config.mutex);
        // Set under the same lock as the copies below, so an accepted entry or property always
        // reaches the VM and a later one is refused. It stays set when the start fails.
        config.started = true;
        config.classPath = BuildClassPath(config.extraEntries);
        classPath = config.classPath;
        properties = config.properties;
    }
    std::string failure;
    if (!java_backend::StartVm(classPath, Application::persistentDataPath(), properties,
                               &failure)) {
        // Returning normally completes the once-flag, so a failed start is not tried again.
        g_note = {true, "Java is not available, the Java plug-ins are off: " + failure};
        return;
    }
    g_running.store(true);
    g_note = {false, "Java VM started, class path: " + classPath};
}

}  // namespace

bool Jvm::Available() {
    std::call_once(g_startOnce, Start);
    // The exchange lets one caller through even when several arrive together. Reading the note
    // needs no lock, because call_once makes what Start() wrote visible here.
    if (!g_noteLogged.exchange(true)) {
        if (g_note.failed)
            Debug::LogWarning(g_note.text);
        else
            Debug::Log(g_note.text);
    }
    return g_running.load();
}

void Jvm::StartSoon() {
    Starter& starter = TheStarter();
    std::lock_guard<std::mutex> lock(starter.mutex);
    // A thread that has finished but was not joined still counts as joinable, so a repeated call
    // starts no second one.
    if (starter.thread.joinable() || g_noteLogged.load()) return;
    starter.thread = std::thread([] {
        std::call_once(g_startOnce, Start);
        java_backend::DetachThread();
    });
}

bool Jvm::AddClassPath(const std::string& entry) {
    auto& config = Config();
    std::lock_guard<std::mutex> lock(config.mutex);
    if (config.started || entry.empty()) return false;
    config.extraEntries.push_back(entry);
    return true;
}

bool Jvm::SetSystemProperty(const std::string& name, const std::string& value) {
    auto& config = Config();
    std::lock_guard<std::mutex> lock(config.mutex);
    if (config.started || name.empty() || name.find('=') != std::string::npos) return false;
    config.properties[name] = value;
    return true;
}

std::string Jvm::ClassPath() {
    auto& config = Config();
    std::lock_guard<std::mutex> lock(config.mutex);
    return config.started ? config.classPath : BuildClassPath(config.extraEntries);
}

}  // namespace platform
