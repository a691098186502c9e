#include "sdk/core/logging/RovaLogger.h"

#include <utility>

#include "platform/core/Application.h"
#include "sdk/core/logging/LogDateTime.h"
#include "sdk/core/logging/RovaLoggerConsole.h"

namespace RovaLogging {

namespace {

// A failure of the logger itself goes to the platform log and no further.
void ReportFailure(const std::string& what) noexcept {
    try {
        platform::Debug::LogException("RovaLogger: " + what);
    } catch (...) {
    }
}

// Debug builds stand for the development environment, where lines carry their time.
bool InDevelopment() {
    return platform::Application::isDebugBuild();
}

// While the start-up manager runs, its lines reach the console directly; after it, only
// through the platform notification. An unlocked console already hears the notification
// during start-up too, so a direct entry then would be the same line twice.
bool ConsoleMissesTheLine() {
    return RovaLoggerConsole::customCodeEnable && !RovaLoggerConsole::customCodeIsInit &&
           !RovaLoggerConsole::HandlerAttached();
}

}  // namespace

RovaLogger::RovaLogger(Key, std::string prefix) : logPrefix(std::move(prefix)) {
    if (!logPrefix.empty() && logPrefix.back() != ' ') logPrefix += ' ';
}

std::shared_ptr<RovaLogger> RovaLogger::GetInstance(const std::string& logPrefix) {
    return std::make_shared<RovaLogger>(Key{}, logPrefix);
}

RovaLogger& RovaLogger::Logger() {
    static RovaLogger shared(Key{}, "");
    return shared;
}

void RovaLogger::Write(platform::LogType type, const std::string& message) {
    try {
        std::string logBuilder;
        if (InDevelopment() && RovaLoggerConsole::Instance)
            logBuilder = "[" + LogDateTime::Now().ToString() + "] ";
        logBuilder += logPrefix;
        logBuilder += message;
        platform::Debug::Write(type, logBuilder);
        if (ConsoleMissesTheLine()) HandleLog(logBuilder, "", type);
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    } catch (...) {
        ReportFailure("unknown failure while writing a line");
    }
}

void RovaLogger::Log(const std::string& message) {
    Write(platform::LogType::Log, message);
}
void RovaLogger::Log(const char* message) {
    if (message) Write(platform::LogType::Log, message);
}
void RovaLogger::LogWarning(const std::string& message) {
    Write(platform::LogType::Warning, message);
}
void RovaLogger::LogWarning(const char* message) {
    if (message) Write(platform::LogType::Warning, message);
}
void RovaLogger::LogError(const std::string& message) {
    Write(platform::LogType::Error, message);
}
void RovaLogger::LogError(const char* message) {
    if (message) Write(platform::LogType::Error, message);
}

void RovaLogger::WriteException(const std::string& text) {
    try {
        platform::Debug::LogException(text);
        if (ConsoleMissesTheLine()) HandleLog(text, "", platform::LogType::Exception);
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    } catch (...) {
        ReportFailure("unknown failure while writing an exception");
    }
}

void RovaLogger::LogException(const std::exception& exception) {
    WriteException(exception.what());
}

void RovaLogger::LogException(const std::exception_ptr& exception) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        WriteException(e.what());
    } catch (...) {
        WriteException("unknown exception");
    }
}

void RovaLogger::HandleLog(const std::string& logString, const std::string& stackTrace,
                           platform::LogType type) {
    try {
        RovaLoggerConsole::AddEntry(logString, stackTrace, type);
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }
}

}  // namespace RovaLogging
