/*
 * Writes the custom event as one line, with its data as JSON text.
 */
#include "sdk/analytics/tvOSBridge.h"

namespace Tallivo {

void tvOSBridge::LogEvent(const std::string& logEventName, const EventData& data) {
    Line("_TLcustom. name: " + logEventName + " data: " + ToJson(data));
}

}  // namespace Tallivo
