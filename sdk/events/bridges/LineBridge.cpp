/*
 * Maps each operation of the bridge contract to a plug-in method name, a transport hook and a
 * debug line. Operations that reach the plug-in call the hook first and write the line afterwards,
 * so a line can show the result and appears even if the call failed. The hooks are virtual, so the
 * same bodies serve bridges with and without a plug-in. The policy state operations and
 * OrientationChangeEvent call no hook at all.
 */
#include "sdk/events/bridges/LineBridge.h"

#include "platform/device/Screen.h"
#include "sdk/events/EventsLogger.h"

namespace RovaEvents {

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// With the prefix "Call Mock. " and the text "ShowInterstitial" this logs "Call Mock.
// ShowInterstitial". Callers build the text before the flag is tested, so the argument is
// evaluated even when nothing is written.
void LineBridge::Line(const std::string& text) const {
    if (debugMode_) Logger().Log(prefix_ + text);
}

// AndroidBridge replaces this body without calling it, so a change here does not reach Android.
void LineBridge::NewSceneEvent() {
    Plugin("newScene");
    Line("NewSceneEvent");
}
void LineBridge::PauseSceneEvent() {
    Plugin("pauseScene");
    Line("PauseSceneEvent");
}
void LineBridge::ResumeSceneEvent() {
    Plugin("resumeScene");
    Line("ResumeSceneEvent");
}
void LineBridge::ApplicationInactiveEvent() {
    Plugin("applicationInactive");
    Line("ApplicationInactiveEvent");
}
void LineBridge::OrientationChangeEvent() {
    // The orientation is read from the screen at the moment of the call; the plug-in is not told
    // about it.
    Line(std::string("OrientationChangeEvent. orientation: ") +
         platform::ScreenOrientationName(platform::Screen::orientation()));
}

// AndroidBridge wraps this method and reads its failure flag once it returns, so addAdListener
// must stay the last hook called here.
void LineBridge::AddAdListener(const std::string& objectName, const std::string& bannerType) {
    // The plug-in's answer says nothing the SDK acts on.
    PluginBool("addAdListener", objectName, bannerType);
    Line("AddAdListener. objectName: " + objectName + "; bannerType: " + bannerType);
}
void LineBridge::RemoveAdListener(const std::string& objectName, const std::string& bannerType) {
    PluginBool("removeAdListener", objectName, bannerType);
    Line("RemoveAdListener. objectName: " + objectName + "; bannerType: " + bannerType);
}
void LineBridge::EnableCross(const std::string& objectName) {
    // The second text is fixed and goes to the plug-in together with the receiver's name; the
    // debug line leaves it out.
    Plugin("enableCross", objectName, std::string("onCrossClicked"));
    Line("EnableCross. objectName: " + objectName);
}

void LineBridge::SetBannerVisible(bool value) {
    Plugin("setBannerVisible", value);
    Line("SetBannerVisible to " + BoolText(value));
}

bool LineBridge::SetInterstitialListener(const std::string& objectName) {
    // The answer goes back to the caller but not into the debug line, which names only the
    // receiver.
    const bool accepted = PluginBool("setInterstitialListener", objectName);
    Line("SetInterstitialListener. objectName: " + objectName);
    return accepted;
}
void LineBridge::RemoveInterstitialListener() {
    Plugin("removeInterstitialListener");
    Line("RemoveInterstitialListener");
}
// A bridge that keeps the default hooks gets false here and, in debug mode, logs
// "IsInterstitialReady: False". A false answer therefore does not tell a missing plug-in from an
// interstitial that is not ready.
bool LineBridge::IsInterstitialReady() {
    const bool ready = PluginBool("isInterstitialReady");
    Line("IsInterstitialReady: " + BoolText(ready));
    return ready;
}
void LineBridge::ShowInterstitial() {
    Plugin("showInterstitial");
    Line("ShowInterstitial");
}
// The value is passed on unchecked, and the line shows the plug-in's answer rather than the
// requested delay.
bool LineBridge::setInterstitialDelay(int seconds) {
    const bool result = PluginBool("setInterstitialDelay", seconds);
    Line("setInterstitialDelay: " + BoolText(result));
    return result;
}
int LineBridge::getCurrentInterstitialDelay() {
    const int result = PluginInt("getCurrentInterstitialDelay");
    Line("getCurrentInterstitialDelay: " + std::to_string(result));
    return result;
}
int LineBridge::TimeAfterInterstitial() {
    // A 0 can be the plug-in's own answer or the default after a failed call; the two look the
    // same to the caller.
    const int result = PluginInt("timeAfterInterstitial");
    Line("TimeAfterInterstitial: " + std::to_string(result));
    return result;
}

void LineBridge::ShowRewardedVideo() {
    Plugin("showRewardedVideo");
    Line("ShowRewardedVideo");
}
bool LineBridge::IsRewardedVideoReady() {
    const bool ready = PluginBool("isRewardedVideoReady");
    Line("IsRewardedVideoReady: " + BoolText(ready));
    return ready;
}
bool LineBridge::IsCommercialReady() {
    // Both the plug-in method and the debug line use names that differ from this operation's,
    // which matters when searching the log.
    const bool ready = PluginBool("isCommercialInterstitialReady");
    Line("IS_COMMERCIAL_READY: " + BoolText(ready));
    return ready;
}
int LineBridge::GetBannerWidth() {
    // Unlike the delay queries, the size queries leave their result out of the line.
    const int width = PluginInt("getBannerWidth");
    Line("GetBannerWidth");
    return width;
}
int LineBridge::GetBannerHeight() {
    const int height = PluginInt("getBannerHeight");
    Line("GetBannerHeight");
    return height;
}

void LineBridge::ShowPolicyContent() {
    Plugin("showPolicyContent");
    Line("ShowPolicyContent");
}
void LineBridge::ShowRegisterPolicyContent() {
    Plugin("showRegisterPolicyContent");
    Line("ShowRegisterPolicyContent");
}
// The text queries return the plug-in's text unchanged and log only the operation's name, so an
// empty answer is not visible in the debug line.
std::string LineBridge::GetPrivacyUrl() {
    std::string url = PluginText("getPrivacyUrl");
    Line("GetPrivacyUrl");
    return url;
}
std::string LineBridge::GetEulaUrl() {
    std::string url = PluginText("getEulaUrl");
    Line("GetEulaUrl");
    return url;
}
std::string LineBridge::GetTosUrl() {
    std::string url = PluginText("getTosUrl");
    Line("GetTosUrl");
    return url;
}
std::string LineBridge::GetRegisterText() {
    std::string text = PluginText("getRegisterText");
    Line("GetRegisterText");
    return text;
}
bool LineBridge::IsPolicyReady() {
    const bool ready = PluginBool("isPolicyReady");
    Line("IsPolicyReady: " + BoolText(ready));
    return ready;
}

// From here to GetPolicyError the line goes through the virtual PolicyLine, which lets a platform
// redirect this group without touching the other operations. The answers are constants, so false
// here says nothing about the user's actual consent.
void LineBridge::StartGDPR() {
    PolicyLine("StartGDPR");
}
bool LineBridge::IsPolicyShown() {
    PolicyLine("IsPolicyShown");
    return false;
}
bool LineBridge::IsBasePolicyRequired() {
    PolicyLine("IsBasePolicyRequired");
    return false;
}
bool LineBridge::IsRegisterPolicyRequired() {
    PolicyLine("IsRegisterPolicyRequired");
    return false;
}
bool LineBridge::IsBasePolicyAccepted() {
    PolicyLine("IsBasePolicyAccepted");
    return false;
}
bool LineBridge::IsRegisterPolicyAccepted() {
    PolicyLine("IsRegisterPolicyAccepted");
    return false;
}
bool LineBridge::IsRegisterPolicyRevoked() {
    PolicyLine("IsRegisterPolicyRevoked");
    return false;
}
// The empty text is a constant too and is no sign that the policy succeeded.
std::string LineBridge::GetPolicyError() {
    PolicyLine("GetPolicyError");
    return {};
}

void LineBridge::CheckInternetAccess(const std::string& url) {
    Plugin("checkInternetAccess", url);
    Line("CheckInternetAccess");
}
// The URL and the interval are handed over as they come, with no range check, and neither appears
// in the line.
void LineBridge::StartInternetChecking(const std::string& url, int timeInterval) {
    Plugin("startInternetChecking", url, timeInterval);
    Line("StartInternetChecking");
}
void LineBridge::StopInternetChecking() {
    Plugin("stopInternetChecking");
    Line("StopInternetChecking");
}
std::string LineBridge::GetSocialNetworks() {
    std::string networks = PluginText("getSocialNetworks");
    Line("GetSocialNetworks");
    return networks;
}
void LineBridge::Share(const std::string& networkName, const ShareParameters& parameters) {
    // The map argument selects the ShareParameters overload of the hook. Nothing reports back
    // whether the share went through.
    Plugin("share", networkName, parameters);
    Line("Share");
}

}  // namespace RovaEvents
