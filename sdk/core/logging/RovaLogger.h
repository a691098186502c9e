#pragma once
// Tagged logger of the framework: every owner keeps one instance with its own prefix and writes
// its diagnostics through it to the platform log. It never throws; a failure while writing is
// reported to the platform log as an exception.
#include <exception>
#include <memory>
#include <string>

#include "platform/core/Debug.h"

namespace RovaLogging {

class RovaLogger {
    struct Key {};

  public:
    // A new logger with this prefix; a prefix that does not end in a blank gets one
    // ("RovaEvents:" becomes "RovaEvents: "). Callers keep the instance.
    static std::shared_ptr<RovaLogger> GetInstance(const std::string& logPrefix = "");
    // The shared instance with an empty prefix: the receiver of the platform log notification.
    static RovaLogger& Logger();

    // Write the message at level message, warning or error; a null message is ignored.
    void Log(const std::string& message);
    void Log(const char* message);
    void LogWarning(const std::string& message);
    void LogWarning(const char* message);
    void LogError(const std::string& message);
    void LogError(const char* message);
    // Writes the exception to the platform log as an exception; a null one is ignored.
    void LogException(const std::exception& exception);
    void LogException(const std::exception_ptr& exception);

    // Adds one entry to the log console's lists: the handler of the platform log notification,
    // also called directly while the start-up manager is still starting and the console does
    // not yet listen to the notification.
    static void HandleLog(const std::string& logString, const std::string& stackTrace,
                          platform::LogType type);

    // The text written before every message.
    const std::string& Prefix() const { return logPrefix; }

    RovaLogger(Key, std::string prefix);

  private:
    void Write(platform::LogType type, const std::string& message);
    void WriteException(const std::string& text);

    std::string logPrefix;
};

}  // namespace RovaLogging
