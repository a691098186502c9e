#pragma once
// The one entry point of the offer screens' events, kept across scene loads: every event goes
// to the logger chosen when the type is first used. Logs the session's start when it is made
// and its end when the application quits.
#include <memory>
#include <string>

#include "bonus/offers/AnalyticsLoggers.h"
#include "platform/core/Component.h"

namespace GameDev::OfferTemplates {

class AnaliticsBridge : public platform::Component {
  public:
    static void LogEvent(const std::string& eventName);
    static void LogEventWithData(const std::string& eventName, const AnalyticsData& data);
    // The logger every event goes to.
    static IAnalyticsLogger& analyticsLogger();
    // Replaces the logger (tests, other platforms).
    static void SetLogger(std::unique_ptr<IAnalyticsLogger> logger);

    // Survives scene loads; logs "InitBalance" and "StartSession".
    void Awake() override;
    // Logs "EndSession".
    void OnApplicationQuit() override;

    // Back to the debug-log logger (in-process tests).
    static void Reset();
};

}  // namespace GameDev::OfferTemplates
