/*
 * Adds operations that INativeBridge lacks, so they are reachable only through a MockBridge
 * itself; each getter writes its line even though its result is empty.
 */
#include "sdk/analytics/bridges/MockBridge.h"

namespace Tallivo {

void MockBridge::ResumeApp() {
    Line("ResumeApp");
}

std::string MockBridge::GetAppID() {
    Line("GetAppID");
    return {};
}

std::string MockBridge::GetURL() {
    Line("GetURL");
    return {};
}

std::string MockBridge::GetDeviceInfo() {
    Line("GetDeviceInfo");
    return {};
}

std::string MockBridge::GetGeoInfo() {
    Line("GetGeoInfo");
    return {};
}

std::string MockBridge::GetAppInfo() {
    Line("GetAppInfo");
    return {};
}

}  // namespace Tallivo
