#pragma once
// Which native bridge an SDK talks to on the platform being built. Each SDK has its own bridge
// interface and classes (independent pairs of the same names), but the rule is one: the
// platform's own bridge, and on the desktop the Android bridge when the embedded VM can start
// (it reaches the desktop stand-in of the plug-in), else the mock.
#include <memory>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace RovaUtils {

// javaReady is asked only on the desktop, so no other platform starts a VM for it.
template <typename Bridge, typename Android, typename TvOS, typename IOS, typename Mac,
          typename Mock, typename JavaReady>
std::unique_ptr<Bridge> MakePlatformBridge(JavaReady javaReady) {
#if defined(__ANDROID__)
    (void)javaReady;
    return std::make_unique<Android>();
#elif defined(__APPLE__) && TARGET_OS_TV
    (void)javaReady;
    return std::make_unique<TvOS>();
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    (void)javaReady;
    return std::make_unique<IOS>();
#elif defined(__APPLE__)
    (void)javaReady;
    return std::make_unique<Mac>();
#else
    if (javaReady()) return std::make_unique<Android>();
    return std::make_unique<Mock>();
#endif
}

}  // namespace RovaUtils
