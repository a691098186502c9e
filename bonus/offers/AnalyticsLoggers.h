#pragma once
// Where the offer screens' events go: one logger per platform behind one interface.
#include <string>

#include "sdk/analytics/EventData.h"

namespace GameDev::OfferTemplates {

// Event data: parameter names to their texts, in the order they were added.
using AnalyticsData = Tallivo::EventData;

class IAnalyticsLogger {
  public:
    virtual ~IAnalyticsLogger() = default;
    virtual void Init(const std::string& api) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEventWithData(const std::string& eventName, const AnalyticsData& data) = 0;
};

// Writes every event to the platform's debug log (the logger this application uses).
class DebugLogAnalytics : public IAnalyticsLogger {
  public:
    void Init(const std::string& api) override;
    void LogEvent(const std::string& eventName) override;
    void LogEventWithData(const std::string& eventName, const AnalyticsData& data) override;
    // A line as the debug log receives it: "[<color=green>Analytics</color>]:" + text.
    static std::string Wrap(const std::string& text);
};

// Forwards to the analytics SDK's event manager.
class IOSCustomCodeAnalytics : public IAnalyticsLogger {
  public:
    void Init(const std::string& api) override {}
    void LogEvent(const std::string& eventName) override;
    void LogEventWithData(const std::string& eventName, const AnalyticsData& data) override;
};

// Platforms without offer analytics.
class IOSEcoCodeAnalytics : public IAnalyticsLogger {
  public:
    void Init(const std::string&) override {}
    void LogEvent(const std::string&) override {}
    void LogEventWithData(const std::string&, const AnalyticsData&) override {}
};
class MacAnalytics : public IOSEcoCodeAnalytics {};

}  // namespace GameDev::OfferTemplates
