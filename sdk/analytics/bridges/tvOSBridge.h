#pragma once
// The analytics bridge of tvOS builds: debug lines only. The custom event with data goes to the
// entry point _TLcustom; the forms without data, timed events and custom data write nothing.
#include <string>

#include "sdk/analytics/bridges/LineBridge.h"

namespace Tallivo {

class tvOSBridge : public CustomEntryBridge {
  public:
    tvOSBridge() : CustomEntryBridge("Call tvOS. ") {}
};

}  // namespace Tallivo
