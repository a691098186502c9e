/*
 * Connects the game to the consent policy behind the bridge, in both directions. Queries and
 * commands go straight to NativeBridge, while the host's messages enter at HandlePolicyEvent,
 * which decodes them and raises the matching event for its subscribers. The two paths share no
 * state: an "accepted" message raises Accepted but is not remembered in this class. Reset drops
 * the subscribers of the events and touches nothing in the bridge.
 */
#include "sdk/events/policy/Policy.h"

#include <stdexcept>

#include "platform/base/ClassState.h"
#include "sdk/core/RovaJSON.h"
#include "sdk/events/EventsLogger.h"
#include "sdk/events/MessageFields.h"
#include "sdk/events/RovaEvents.h"
#include "sdk/events/bridges/NativeBridge.h"

namespace RovaEvents {

void Policy::HandlePolicyEvent(const std::string& events) {
    // Both start as "none", which matches no branch below, so a message that fails before its
    // event is read raises nothing.
    std::string event = "none";
    std::string type = "none";
    try {
        bool success = false;
        const RovaUtils::JsonValue message = RovaUtils::RovaJSON::JsonDecode(events, success);
        if (!success) throw std::runtime_error("not JSON");
        event = RequiredText(message, "event");
        // If this read throws, event already holds its value: the error is logged and the matching
        // branch still runs, so "accepted" without a readable type raises Accepted with "none".
        type = RequiredText(message, "type");
    } catch (const std::exception&) {
        Logger().LogError("Error Parse Event. json: " + events);
    }
    if (event == "ready") {
        OnReadyEvent();
        RovaEvents::DebugLine("Policy ready event handled");
    } else if (event == "shown") {
        OnShownEvent();
        RovaEvents::DebugLine("Policy shown event handled");
    } else if (event == "error") {
        OnErrorEvent(type);
        RovaEvents::DebugLine("Policy error event handled: " + type);
    } else if (event == "accepted") {
        OnAcceptedEvent(type);
        RovaEvents::DebugLine("Policy accepted event handled: " + type);
    } else if (event == "revoked") {
        OnRevokedEvent(type);
        RovaEvents::DebugLine("Policy revoked event handled: " + type);
    }
}

void Policy::Reset() {
    Ready.Clear();
    Shown.Clear();
    Unknown.Clear();
    Error.Clear();
    Accepted.Clear();
    Revoked.Clear();
}
// The constant matters only for its initialiser, which hands Reset to ClassState during static
// initialisation.
[[maybe_unused]] const bool kPolicyStateRegistered =
    platform::ClassState::Register("Policy", &Policy::Reset);

bool Policy::IsReady() {
    return NativeBridge::IsPolicyReady();
}
void Policy::ShowPolicyContent() {
    NativeBridge::ShowPolicyContent();
}
void Policy::ShowRegisterPolicyContent() {
    NativeBridge::ShowRegisterPolicyContent();
}
std::string Policy::GetRegisterText() {
    return NativeBridge::GetRegisterText();
}
std::string Policy::GetPrivacyUrl() {
    return NativeBridge::GetPrivacyUrl();
}
std::string Policy::GetEulaUrl() {
    return NativeBridge::GetEulaUrl();
}
std::string Policy::GetTosUrl() {
    return NativeBridge::GetTosUrl();
}
void Policy::StartGDPR() {
    NativeBridge::StartGDPR();
}
// Answered by the bridge on each call, not from the events raised above.
bool Policy::IsPolicyShown() {
    return NativeBridge::IsPolicyShown();
}
bool Policy::IsBasePolicyRequired() {
    return NativeBridge::IsBasePolicyRequired();
}
bool Policy::IsRegisterPolicyRequired() {
    return NativeBridge::IsRegisterPolicyRequired();
}
bool Policy::IsBasePolicyAccepted() {
    return NativeBridge::IsBasePolicyAccepted();
}
bool Policy::IsRegisterPolicyAccepted() {
    return NativeBridge::IsRegisterPolicyAccepted();
}
bool Policy::IsRegisterPolicyRevoked() {
    return NativeBridge::IsRegisterPolicyRevoked();
}
std::string Policy::GetPolicyError() {
    return NativeBridge::GetPolicyError();
}

void Policy::OnReadyEvent() {
    Ready.Invoke();
}
void Policy::OnShownEvent() {
    Shown.Invoke();
}
void Policy::OnErrorEvent(const std::string& type) {
    Error.Invoke(type);
}
// A subscriber can receive "none" here when the message had no readable type.
void Policy::OnAcceptedEvent(const std::string& type) {
    Accepted.Invoke(type);
}
void Policy::OnRevokedEvent(const std::string& type) {
    Revoked.Invoke(type);
}
void Policy::OnUnknownEvent() {
    Unknown.Invoke();
}

}  // namespace RovaEvents
