/*
 * Classifies the screen by width divided by height, read afresh on each query.
 */
#include "game/StaticData.h"

#include <cmath>

#include "platform/device/Screen.h"

namespace Dron {

using platform::Screen;

bool DeviceStaticData::CheckIsX() {
    int h = Screen::height();
    // Integer division drops the fraction: 2340 / 1080 gives 2 and passes, 1920 / 1080 gives 1 and
    // fails.
    isX = h > 0 && Screen::width() / h > 1;
    return isX;
}

float DeviceStaticData::GetScreenAspect() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
bool DeviceStaticData::IsiPadAspect() {
    return std::fabs(GetScreenAspect() - 1.3333334f) < 0.1f;
}
bool DeviceStaticData::IsiPhoneAspect() {
    return std::fabs(GetScreenAspect() - 1.7777778f) < 0.1f;
}
bool DeviceStaticData::IsiPhoneXAspect() {
    return GetScreenAspect() > 2.0f;
}

}  // namespace Dron
