#pragma once
// The consent policy of the native plug-in: queries and commands go to the bridge, the
// plug-in's policy messages come out as events.
#include <string>

#include "platform/core/Event.h"

namespace RovaEvents {

class Policy {
  public:
    static bool IsReady();
    static void ShowPolicyContent();
    static void ShowRegisterPolicyContent();
    static std::string GetRegisterText();
    static std::string GetPrivacyUrl();
    static std::string GetEulaUrl();
    static std::string GetTosUrl();
    static void StartGDPR();
    static bool IsPolicyShown();
    static bool IsBasePolicyRequired();
    static bool IsRegisterPolicyRequired();
    static bool IsBasePolicyAccepted();
    static bool IsRegisterPolicyAccepted();
    static bool IsRegisterPolicyRevoked();
    static std::string GetPolicyError();

    // The host's onPolicyHandler: decodes {"event", "type"} and raises the event it names;
    // an event outside the five is ignored, a message that cannot be read is logged.
    static void HandlePolicyEvent(const std::string& events);
    // Back to the start-up state: no subscribers on the policy events (in-process tests).
    static void Reset();

    static void OnReadyEvent();
    static void OnShownEvent();
    static void OnErrorEvent(const std::string& type);
    static void OnAcceptedEvent(const std::string& type);
    static void OnRevokedEvent(const std::string& type);
    static void OnUnknownEvent();

    static inline platform::Event<> Ready;
    static inline platform::Event<> Shown;
    static inline platform::Event<> Unknown;
    // The policy type each concerns.
    static inline platform::Event<const std::string&> Error;
    static inline platform::Event<const std::string&> Accepted;
    static inline platform::Event<const std::string&> Revoked;
};

}  // namespace RovaEvents
