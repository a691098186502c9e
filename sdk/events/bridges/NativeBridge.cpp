/*
 * Gives the SDK one entry point to the ads plug-in and hides which platform bridge stands behind
 * it. Each operation goes through Bridge(), which creates the platform's bridge on first need and
 * keeps it in nativeBridge, then forwards the arguments and the answer unchanged. SetBridge can
 * install another implementation, and later operations use that one. Nothing is cached here, so
 * each query asks the bridge again.
 */
#include "sdk/events/bridges/NativeBridge.h"

#include "sdk/core/PlatformBridge.h"
#include "sdk/events/bridges/AndroidBridge.h"
#include "sdk/events/bridges/MacBridge.h"
#include "sdk/events/bridges/MockBridge.h"
#include "sdk/events/bridges/iOSBridge.h"
#include "sdk/events/bridges/tvOSBridge.h"

#if ROVAEVENTS_WITH_JAVA
#include "platform/java/Jvm.h"
#endif

namespace RovaEvents {

namespace {

// The bridge types are passed by position, so their order must match the parameters of the shared
// helper. The callback tells it whether a Java VM is present; handing over a function leaves it to
// the helper when to ask.
std::unique_ptr<INativeBridge> MakePlatformBridge() {
    return RovaUtils::MakePlatformBridge<INativeBridge, AndroidBridge, tvOSBridge, iOSBridge,
                                         MacBridge, MockBridge>([] {
#if ROVAEVENTS_WITH_JAVA
        return platform::Jvm::Available();
#else
        // Jvm.h is included only in builds with Java interop, so without it the answer has to be a
        // constant.
        return false;
#endif
    });
}

}  // namespace

// Any operation, even reading the debug mode, can be the one that creates the bridge. The
// dereference relies on MakePlatformBridge returning a bridge and not null.
INativeBridge& NativeBridge::Bridge() {
    if (!nativeBridge) nativeBridge = MakePlatformBridge();
    return *nativeBridge;
}

// A bridge set before the first operation keeps the platform's one from being created. Passing
// null empties the slot, and the next operation builds the platform bridge again. Do not hold a
// reference from Bridge() across this call, as the object behind it may be gone.
void NativeBridge::SetBridge(std::unique_ptr<INativeBridge> bridge) {
    nativeBridge = std::move(bridge);
}

bool NativeBridge::GetDebugMode() {
    return Bridge().DebugMode();
}
// The flag is stored in the bridge object, so a bridge installed later starts with its own setting
// and this must be called again.
void NativeBridge::SetDebugMode(bool value) {
    Bridge().DebugMode(value);
}
void NativeBridge::NewSceneEvent() {
    Bridge().NewSceneEvent();
}
void NativeBridge::PauseSceneEvent() {
    Bridge().PauseSceneEvent();
}
void NativeBridge::ResumeSceneEvent() {
    Bridge().ResumeSceneEvent();
}
void NativeBridge::ApplicationInactiveEvent() {
    Bridge().ApplicationInactiveEvent();
}
void NativeBridge::OrientationChangeEvent() {
    Bridge().OrientationChangeEvent();
}
// On Android this reaches the override that logs the attempt and any failure regardless of debug
// mode; other bridges built on LineBridge without their own override write just the debug line.
void NativeBridge::AddAdListener(const std::string& objectName, const std::string& bannerType) {
    Bridge().AddAdListener(objectName, bannerType);
}
void NativeBridge::RemoveAdListener(const std::string& objectName, const std::string& bannerType) {
    Bridge().RemoveAdListener(objectName, bannerType);
}
void NativeBridge::EnableCross(const std::string& objectName) {
    Bridge().EnableCross(objectName);
}
void NativeBridge::SetBannerVisible(bool value) {
    Bridge().SetBannerVisible(value);
}
// False also comes back when the bridge reaches no plug-in, so it does not prove that a plug-in
// refused the listener.
bool NativeBridge::SetInterstitialListener(const std::string& objectName) {
    return Bridge().SetInterstitialListener(objectName);
}
void NativeBridge::RemoveInterstitialListener() {
    Bridge().RemoveInterstitialListener();
}
bool NativeBridge::IsInterstitialReady() {
    return Bridge().IsInterstitialReady();
}
void NativeBridge::ShowInterstitial() {
    Bridge().ShowInterstitial();
}
bool NativeBridge::setInterstitialDelay(int seconds) {
    return Bridge().setInterstitialDelay(seconds);
}
int NativeBridge::getCurrentInterstitialDelay() {
    return Bridge().getCurrentInterstitialDelay();
}
int NativeBridge::TimeAfterInterstitial() {
    return Bridge().TimeAfterInterstitial();
}
void NativeBridge::ShowRewardedVideo() {
    Bridge().ShowRewardedVideo();
}
bool NativeBridge::IsRewardedVideoReady() {
    return Bridge().IsRewardedVideoReady();
}
bool NativeBridge::IsCommercialReady() {
    return Bridge().IsCommercialReady();
}
// Callers that lay out around the banner must expect 0, the answer of a bridge without a plug-in
// or after a failed call.
int NativeBridge::GetBannerWidth() {
    return Bridge().GetBannerWidth();
}
int NativeBridge::GetBannerHeight() {
    return Bridge().GetBannerHeight();
}
void NativeBridge::ShowPolicyContent() {
    Bridge().ShowPolicyContent();
}
void NativeBridge::ShowRegisterPolicyContent() {
    Bridge().ShowRegisterPolicyContent();
}
std::string NativeBridge::GetPrivacyUrl() {
    return Bridge().GetPrivacyUrl();
}
std::string NativeBridge::GetEulaUrl() {
    return Bridge().GetEulaUrl();
}
std::string NativeBridge::GetTosUrl() {
    return Bridge().GetTosUrl();
}
std::string NativeBridge::GetRegisterText() {
    return Bridge().GetRegisterText();
}
bool NativeBridge::IsPolicyReady() {
    return Bridge().IsPolicyReady();
}
// With bridges that keep LineBridge's versions, this and the policy state queries down to
// GetPolicyError only write a line and give fixed answers.
void NativeBridge::StartGDPR() {
    Bridge().StartGDPR();
}
bool NativeBridge::IsPolicyShown() {
    return Bridge().IsPolicyShown();
}
bool NativeBridge::IsBasePolicyRequired() {
    return Bridge().IsBasePolicyRequired();
}
bool NativeBridge::IsRegisterPolicyRequired() {
    return Bridge().IsRegisterPolicyRequired();
}
bool NativeBridge::IsBasePolicyAccepted() {
    return Bridge().IsBasePolicyAccepted();
}
bool NativeBridge::IsRegisterPolicyAccepted() {
    return Bridge().IsRegisterPolicyAccepted();
}
bool NativeBridge::IsRegisterPolicyRevoked() {
    return Bridge().IsRegisterPolicyRevoked();
}
std::string NativeBridge::GetPolicyError() {
    return Bridge().GetPolicyError();
}
// Returning from here says nothing about connectivity, since the result is not available to the
// caller at this point.
void NativeBridge::CheckInternetAccess(const std::string& url) {
    Bridge().CheckInternetAccess(url);
}
void NativeBridge::StartInternetChecking(const std::string& url, int timeInterval) {
    Bridge().StartInternetChecking(url, timeInterval);
}
void NativeBridge::StopInternetChecking() {
    Bridge().StopInternetChecking();
}
std::string NativeBridge::GetSocialNetworks() {
    return Bridge().GetSocialNetworks();
}
// The map is passed by reference down to the bridge, and no outcome is returned.
void NativeBridge::Share(const std::string& networkName, const ShareParameters& parameters) {
    Bridge().Share(networkName, parameters);
}

}  // namespace RovaEvents
