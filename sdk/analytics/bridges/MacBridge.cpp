/*
 * Splits the macOS output between two logs by overriding both of LineBridge's output hooks.
 */
#include "sdk/analytics/bridges/MacBridge.h"

#include "platform/core/Debug.h"

namespace Tallivo {

void MacBridge::Emit(const std::string& line) const {
    platform::Debug::Log(line);
}

// Names LineBridge::Emit explicitly, since a plain Emit would pick the override above; bypassing
// Line means checking DebugMode and adding the prefix here.
void MacBridge::PropertyLine(const std::string& text) const {
    if (DebugMode()) LineBridge::Emit(Prefix() + text);
}

}  // namespace Tallivo
