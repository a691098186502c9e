/*
 * Passes connectivity checks to the bridge and turns the host's text answer into one of two
 * events. The requests return nothing, so a caller has to subscribe to Succeeded and
 * NotEstablished before asking, or it may miss the answer.
 */
#include "sdk/events/policy/Internet.h"

#include "platform/base/ClassState.h"
#include "sdk/events/bridges/NativeBridge.h"

namespace RovaEvents {

void Internet::Reset() {
    Succeeded.Clear();
    NotEstablished.Clear();
}
[[maybe_unused]] const bool kInternetStateRegistered =
    platform::ClassState::Register("Internet", &Internet::Reset);

void Internet::CheckInternetAccess(const std::string& url) {
    NativeBridge::CheckInternetAccess(url);
}
void Internet::StartInternetChecking(const std::string& url, int timeInterval) {
    NativeBridge::StartInternetChecking(url, timeInterval);
}
void Internet::StopInternetChecking() {
    NativeBridge::StopInternetChecking();
}

void Internet::HandleConnection(const std::string& isConnection) {
    // The match is exact, so "True" or an empty text counts as not established.
    if (isConnection == "true")
        OnSucceededEvent();
    else
        OnNotEstablishedEvent();
}

void Internet::OnSucceededEvent() {
    Succeeded.Invoke();
}
void Internet::OnNotEstablishedEvent() {
    NotEstablished.Invoke();
}

}  // namespace RovaEvents
