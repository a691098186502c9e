#pragma once
// The ads bridge of development builds and desktops without a Java VM: no plug-in is reached, so
// every operation only writes its debug line ("Call Mock. " + the operation) and answers false, 0
// or an empty text.
#include "sdk/events/bridges/LineBridge.h"

namespace RovaEvents {

class MockBridge : public LineBridge {
  public:
    MockBridge() : LineBridge("Call Mock. ") {}
};

}  // namespace RovaEvents
