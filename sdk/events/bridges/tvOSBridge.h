#pragma once
// The ads bridge of tvOS builds: no plug-in is reached, so every operation only writes its debug
// line ("Call tvOS. " + the operation) and answers false, 0 or an empty text.
#include "sdk/events/bridges/LineBridge.h"

namespace RovaEvents {

class tvOSBridge : public LineBridge {
  public:
    tvOSBridge() : LineBridge("Call tvOS. ") {}
};

}  // namespace RovaEvents
