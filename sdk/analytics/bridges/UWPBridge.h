#pragma once
// The analytics bridge of Windows store builds: the Android lines, nothing sent.
#include "sdk/analytics/bridges/LineBridge.h"

namespace Tallivo {

class UWPBridge : public LineBridge {
  public:
    UWPBridge() : LineBridge("Call UWP. ") {}
};

}  // namespace Tallivo
