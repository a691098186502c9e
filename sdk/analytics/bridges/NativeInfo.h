#pragma once
// What the native side reported about the app and device. Nothing in this application fills it
// but SetParams; the NativeBridge getters read it.
#include <string>

namespace Tallivo {

class NativeInfo {
  public:
    static inline std::string appId;
    static inline std::string statUrl;
    static inline std::string deviceInfo;
    static inline std::string geoInfo;
    static inline std::string appInfo;

    // Records the app's id.
    static void SetParams(const std::string& id) { appId = id; }
};

}  // namespace Tallivo
