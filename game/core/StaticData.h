#pragma once
// Two small static helpers of the game scene: a delivery counter and screen-shape queries.
namespace Dron {

class StaticData {
  public:
    static int DeliversBeforeAds() { return deliversBeforeAds; }
    static void SetDeliversBeforeAds(int num) { deliversBeforeAds = num; }
    static inline int deliversBeforeAds = 0;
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
};

}  // namespace Dron
