#pragma once
// Stand-alone development bridge: every operation writes its debug line and sends nothing.
// Used where no native plug-in can be reached (a desktop without a Java VM).
#include <string>

#include "sdk/analytics/bridges/LineBridge.h"

namespace Tallivo {

class MockBridge : public LineBridge {
  public:
    MockBridge() : LineBridge("Call Mock. ") {}

    // The app came back from the background.
    void ResumeApp();
    // What the mock knows about the app and device: always an empty text.
    std::string GetAppID();
    std::string GetURL();
    std::string GetDeviceInfo();
    std::string GetGeoInfo();
    std::string GetAppInfo();
};

}  // namespace Tallivo
