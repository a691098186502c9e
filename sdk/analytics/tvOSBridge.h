#pragma once
// The analytics bridge of tvOS builds: debug lines only. The custom event with data goes to the
// entry point _TLcustom; the forms without data, timed events and custom data write nothing.
#include <string>

#include "sdk/analytics/LineBridge.h"

namespace Tallivo {

class tvOSBridge : public LineBridge {
  public:
    tvOSBridge() : LineBridge("Call tvOS. ") {}

    void LogEvent(const std::string& logEventName) override {}
    void LogEvent(const std::string& logEventName, const EventData& data) override;
    void LogTimedEvent(const std::string& timedEventName) override {}
    void LogTimedEvent(const std::string& timedEventName, const EventData& data) override {}
    void EndTimedEvent(const std::string& timedEventName) override {}
    void SetCustomData(const EventData& data) override {}
};

}  // namespace Tallivo
