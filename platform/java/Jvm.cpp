/*
 * Starts the Java VM on first demand and holds the settings it starts with. AddClassPath and
 * SetSystemProperty fill a mutex-guarded StartConfig until the first Available() runs Start, which
 * closes it and passes copies to StartVm. The outcome goes into g_running, which later calls only
 * read, so a start that reported failure is not tried again.
 */
#include "platform/java/Jvm.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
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
// Built on first use, so static initializers elsewhere can add settings regardless of their order.
StartConfig& Config() {
    static StartConfig config;
    return config;
}

std::once_flag g_startOnce;
std::atomic<bool> g_running{false};

std::string BuildClassPath(const std::vector<std::string>& extra) {
    const char* fromEnv = std::getenv("SKYFARE_JAVA_CLASSPATH");
    // A variable that is set but empty counts as unset.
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
        // Set before the VM is tried, so later additions are refused even if the start fails.
        config.started = true;
        config.classPath = BuildClassPath(config.extraEntries);
        // Copied so that StartVm runs without the lock and ClassPath() does not wait for it.
        classPath = config.classPath;
        properties = config.properties;
    }
    std::string failure;
    if (!java_backend::StartVm(classPath, Application::persistentDataPath(), properties,
                               &failure)) {
        Debug::LogWarning("Java is not available, the Java plug-ins are off: " + failure);
        return;
    }
    g_running.store(true);
    Debug::Log("Java VM started, class path: " + classPath);
}

}  // namespace

bool Jvm::Available() {
    std::call_once(g_startOnce, Start);
    return g_running.load();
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
    // Before the start this is a preview that later entries can still change.
    return config.started ? config.classPath : BuildClassPath(config.extraEntries);
}

}  // namespace platform
