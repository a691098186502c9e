/*
 * Sends each line to stderr, when echo is on, and then to the listeners, all on the calling
 * thread. The logging verbs only choose a type and pass through Write. An atomic flag and a mutex
 * around the print let several threads log at once.
 */
#include "platform/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::atomic<bool> g_echo{true};
std::mutex g_writeMutex;
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "Log";
}

Event<const std::string&, const std::string&, LogType>& Debug::logMessageReceived() {
    static Event<const std::string&, const std::string&, LogType> event;
    return event;
}

void Debug::Write(LogType type, const std::string& message) {
    if (g_echo.load(std::memory_order_relaxed)) {
        std::lock_guard<std::mutex> lock(g_writeMutex);
        // Plain lines carry no tag, while a warning prints as "[Warning] text".
        const char* tag = type == LogType::Log ? "" : LogTypeName(type);
        if (*tag)
            std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
        else
            std::fprintf(stderr, "%s\n", message.c_str());
    }
    // The write lock is released by now, so a listener may log without deadlock, but it is called
    // again for its own line and must stop that recursion itself. The stack trace passed is empty.
    logMessageReceived().Invoke(message, std::string(), type);
}

void Debug::Log(const std::string& message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(const std::string& message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(const std::string& message) {
    Write(LogType::Error, message);
}
void Debug::LogException(const std::exception& e) {
    Write(LogType::Exception, e.what());
}
void Debug::LogException(const std::string& message) {
    Write(LogType::Exception, message);
}
void Debug::SetEchoToStderr(bool echo) {
    g_echo = echo;
}
bool Debug::EchoToStderr() {
    return g_echo;
}

}  // namespace platform
