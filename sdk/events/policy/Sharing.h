#pragma once
// Sharing to social networks through the native plug-in; its share results come out as events.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "sdk/events/bridges/INativeBridge.h"

namespace RovaEvents {

class Sharing {
  public:
    // The networks the plug-in can share to, in its order; empty when it names none (or its
    // answer is not a JSON array, which is logged).
    static std::vector<std::string> GetSocialNetworks();
    static void Share(const std::string& networkName, const ShareParameters& parameters);

    // The host's onShareHandler: {"network", "result", "errorText"}; a result of "complete",
    // "canceled" or "error" raises its event, any other is ignored.
    static void HandleShareResult(const std::string& resultJsonString);
    // Back to the start-up state: no subscribers on the share events (in-process tests).
    static void Reset();

    static void OnCompletedEvent();
    static void OnCaneledEvent();
    static void OnErrorEvent(const std::string& erroeText);

    static inline platform::Event<> Completed;
    static inline platform::Event<> Canceled;
    // The plug-in's error as JSON text: a text keeps its double quotes.
    static inline platform::Event<const std::string&> Error;
};

}  // namespace RovaEvents
