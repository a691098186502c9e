#pragma once
// The platform log: every line goes to stderr and to whoever listens for log messages.
#include <exception>
#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace platform {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

class Debug {
  public:
    // Raised for every line written, on the thread that wrote it: (message, stack trace, type).
    static Event<const std::string&, const std::string&, LogType>& logMessageReceived();

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::exception& e);
    static void LogException(const std::string& message);

    // Writes one line of the given type; the verbs above all come here.
    static void Write(LogType type, const std::string& message);

    // Off: lines reach listeners but not stderr (quiet tests, tools that own their output).
    static void SetEchoToStderr(bool echo);
    static bool EchoToStderr();
};

}  // namespace platform
