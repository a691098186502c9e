#pragma once
// The analytics bridge of macOS builds: debug lines only, written to the platform log; the
// eight property operations write to the SDK log instead. The custom event with data goes to
// the entry point _TLcustom; the other custom, timed and custom-data calls do nothing.
#include <string>

#include "sdk/analytics/bridges/LineBridge.h"

namespace Tallivo {

class MacBridge : public CustomEntryBridge {
  public:
    MacBridge() : CustomEntryBridge("Call macOS. ") {}

  protected:
    void Emit(const std::string& line) const override;
    // A property line: to the SDK log, when DebugMode is set.
    void PropertyLine(const std::string& text) const override;
};

}  // namespace Tallivo
