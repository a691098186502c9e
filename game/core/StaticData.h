#pragma once
// Two small static helpers of the game scene: a delivery counter and screen-shape queries.
#include "platform/base/ClassState.h"

namespace Dron {

class StaticData {
  public:
    static int DeliversBeforeAds() { return deliversBeforeAds; }
    static void SetDeliversBeforeAds(int num) { deliversBeforeAds = num; }
    static inline int deliversBeforeAds = 0;

  private:
    // The state lives in this header, so it registers its reset wherever the header is used.
    static inline const bool registered_ =
        platform::ClassState::Register("StaticData", [] { deliversBeforeAds = 0; });
};

class DeviceStaticData {
  public:
    static bool IsX() { return isX; }
    // True when the screen is at least twice as wide as high.
    static bool CheckIsX();
    static float GetScreenAspect();
    static bool IsiPadAspect();
    static bool IsiPhoneAspect();
    static bool IsiPhoneXAspect();
    static inline bool isX = false;

  private:
    static inline const bool registered_ =
        platform::ClassState::Register("DeviceStaticData", [] { isX = false; });
};

}  // namespace Dron
