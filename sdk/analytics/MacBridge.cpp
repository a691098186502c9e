/*
 * Turns bridge calls into text along two paths: the custom event with data goes through the
 * inherited Line, while property operations go through SdkLine, which checks DebugMode and adds
 * the prefix itself.
 */
#include "sdk/analytics/MacBridge.h"

#include "platform/core/Debug.h"
#include "sdk/analytics/EventManager.h"

namespace Tallivo {

void MacBridge::Emit(const std::string& line) const {
    platform::Debug::Log(line);
}

void MacBridge::SdkLine(const std::string& text) const {
    if (DebugMode()) EventManager::rovaLogger->Log(Prefix() + text);
}

void MacBridge::LogEvent(const std::string& logEventName, const EventData& data) {
    // For the name "a" the text is "_TLcustom. name: a data: " followed by the map as JSON.
    Line("_TLcustom. name: " + logEventName + " data: " + ToJson(data));
}

// The parameters are unnamed because the line carries just the operation's name, not the property
// or value.
void MacBridge::SetProperty(const std::string&, const std::string&) {
    SdkLine("SetProperty");
}
void MacBridge::SetPropertyOnce(const std::string&, const std::string&) {
    SdkLine("SetPropertyOnce");
}
void MacBridge::UnsetProperty(const std::string&) {
    SdkLine("UnsetProperty");
}
void MacBridge::AddValue(float, const std::string&) {
    SdkLine("AddValue");
}
void MacBridge::AppendProperty(const std::string&, const std::string&) {
    SdkLine("AppendProperty");
}
void MacBridge::PrependProperty(const std::string&, const std::string&) {
    SdkLine("PrependProperty");
}
void MacBridge::SetUserProperties(const std::string&) {
    SdkLine("SetUserProperties");
}
void MacBridge::ClearUserProperties() {
    SdkLine("ClearUserProperties");
}

}  // namespace Tallivo
