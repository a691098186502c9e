#pragma once
// The ads bridge of iOS builds: no plug-in is reached, so every operation only writes its debug
// line ("Call iOS. " + the operation) and answers false, 0 or an empty text.
#include "sdk/events/bridges/LineBridge.h"

namespace RovaEvents {

class iOSBridge : public LineBridge {
  public:
    iOSBridge() : LineBridge("Call iOS. ") {}
};

}  // namespace RovaEvents
