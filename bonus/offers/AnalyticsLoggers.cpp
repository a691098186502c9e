/*
 * Gives offer events their final form: one logger builds tagged text lines for the platform's
 * debug log, the other passes name and data on to the SDK's event manager as they are.
 */
#include "bonus/offers/AnalyticsLoggers.h"

#include "platform/core/Debug.h"
#include "sdk/analytics/EventManager.h"

namespace GameDev::OfferTemplates {

std::string DebugLogAnalytics::Wrap(const std::string& text) {
    return "[<color=green>Analytics</color>]:" + text;
}

void DebugLogAnalytics::Init(const std::string& api) {
    platform::Debug::Log(Wrap("Init analytics with key " + api));
}

void DebugLogAnalytics::LogEvent(const std::string& eventName) {
    platform::Debug::Log(Wrap(eventName));
}

void DebugLogAnalytics::LogEventWithData(const std::string& eventName, const AnalyticsData& data) {
    std::string entries;
    // Each pair ends with a line break: a=1 and b=2 give "a - 1\nb - 2\n", which puts the closing
    // ";" on a line of its own. Empty data gives "data : ;".
    for (const auto& [key, value] : data) entries += key + " - " + value + "\n";
    platform::Debug::Log(Wrap("eventName : " + eventName + ";\ndata : " + entries + ";"));
}

void IOSCustomCodeAnalytics::LogEvent(const std::string& eventName) {
    Tallivo::EventManager::LogEvent(eventName);
}

void IOSCustomCodeAnalytics::LogEventWithData(const std::string& eventName,
                                              const AnalyticsData& data) {
    Tallivo::EventManager::LogEvent(eventName, data);
}

}  // namespace GameDev::OfferTemplates
