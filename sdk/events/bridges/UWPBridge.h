#pragma once
// The ads bridge of Windows store builds: no plug-in is reached, so every operation only writes its
// debug line ("Call UWP. " + the operation) and answers false, 0 or an empty text.
#include "sdk/events/bridges/LineBridge.h"

namespace RovaEvents {

class UWPBridge : public LineBridge {
  public:
    UWPBridge() : LineBridge("Call UWP. ") {}
};

}  // namespace RovaEvents
