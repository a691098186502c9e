#pragma once
// The ads bridge of macOS builds: no plug-in is reached, so every operation only writes its debug
// line ("Call macOS. " + the operation) and answers false, 0 or an empty text.
#include "sdk/events/bridges/LineBridge.h"

namespace RovaEvents {

class MacBridge : public LineBridge {
  public:
    MacBridge() : LineBridge("Call macOS. ") {}
};

}  // namespace RovaEvents
