/*
 * Routes offer events through one process-wide logger, held in a function-local static that starts
 * out as the debug-log logger. The static log calls, SetLogger and Reset all reach that same
 * holder, so events can be logged without any component in the scene.
 */
#include "bonus/offers/AnaliticsBridge.h"

#include "platform/base/ClassState.h"
#include "platform/core/GameObject.h"

namespace GameDev::OfferTemplates {

namespace {

std::unique_ptr<IAnalyticsLogger>& Logger() {
    static std::unique_ptr<IAnalyticsLogger> logger = std::make_unique<DebugLogAnalytics>();
    return logger;
}

}  // namespace

IAnalyticsLogger& AnaliticsBridge::analyticsLogger() {
    return *Logger();
}

void AnaliticsBridge::SetLogger(std::unique_ptr<IAnalyticsLogger> logger) {
    // A null argument is ignored, so the holder stays filled and analyticsLogger can dereference
    // it. Replacing destroys the previous logger, so don't keep a reference to it across this call
    // or Reset.
    if (logger) Logger() = std::move(logger);
}

void AnaliticsBridge::Reset() {
    Logger() = std::make_unique<DebugLogAnalytics>();
}
[[maybe_unused]] const bool kAnaliticsBridgeStateRegistered =
    platform::ClassState::Register("AnaliticsBridge", &AnaliticsBridge::Reset);

void AnaliticsBridge::LogEvent(const std::string& eventName) {
    analyticsLogger().LogEvent(eventName);
}

void AnaliticsBridge::LogEventWithData(const std::string& eventName, const AnalyticsData& data) {
    analyticsLogger().LogEventWithData(eventName, data);
}

void AnaliticsBridge::Awake() {
    platform::GameObject::DontDestroyOnLoad(&gameObject());
    LogEvent("InitBalance");
    LogEvent("StartSession");
}

void AnaliticsBridge::OnApplicationQuit() {
    LogEvent("EndSession");
}

}  // namespace GameDev::OfferTemplates
