#pragma once
// Connectivity checks run by the native plug-in; its answers come out as events.
#include <string>

#include "platform/core/Event.h"

namespace RovaEvents {

class Internet {
  public:
    // One check of url.
    static void CheckInternetAccess(const std::string& url);
    // Checks of url every timeInterval, as the plug-in understands it, until stopped.
    static void StartInternetChecking(const std::string& url, int timeInterval);
    static void StopInternetChecking();

    // The host's onInternetConnection: exactly "true" raises Succeeded, anything else
    // NotEstablished.
    static void HandleConnection(const std::string& isConnection);
    // Back to the start-up state: no subscribers on the connectivity events (in-process tests).
    static void Reset();

    static void OnSucceededEvent();
    static void OnNotEstablishedEvent();

    static inline platform::Event<> Succeeded;
    static inline platform::Event<> NotEstablished;
};

}  // namespace RovaEvents
