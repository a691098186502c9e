#pragma once
// The analytics bridge of macOS builds: debug lines only, written to the platform log; the
// eight property operations write to the SDK log instead. The custom event with data goes to
// the entry point _TLcustom; the other custom, timed and custom-data calls do nothing.
#include <string>

#include "sdk/analytics/LineBridge.h"

namespace Tallivo {

class MacBridge : public LineBridge {
  public:
    MacBridge() : LineBridge("Call macOS. ") {}

    void LogEvent(const std::string& logEventName) override {}
    void LogEvent(const std::string& logEventName, const EventData& data) override;
    void LogTimedEvent(const std::string& timedEventName) override {}
    void LogTimedEvent(const std::string& timedEventName, const EventData& data) override {}
    void EndTimedEvent(const std::string& timedEventName) override {}
    void SetCustomData(const EventData& data) override {}
    void SetProperty(const std::string& property, const std::string& value) override;
    void SetPropertyOnce(const std::string& property, const std::string& value) override;
    void UnsetProperty(const std::string& property) override;
    void AddValue(float value, const std::string& property) override;
    void AppendProperty(const std::string& property, const std::string& value) override;
    void PrependProperty(const std::string& property, const std::string& value) override;
    void SetUserProperties(const std::string& properties) override;
    void ClearUserProperties() override;

  protected:
    void Emit(const std::string& line) const override;

  private:
    // A property line: to the SDK log, when DebugMode is set.
    void SdkLine(const std::string& text) const;
};

}  // namespace Tallivo
