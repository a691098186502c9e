#pragma once
// What the native advertising plug-in is reached through: one operation per call the SDK makes,
// in the plug-in contract's slot order. Implementations never throw: a plug-in that is missing
// or fails makes queries answer false, 0 or an empty text, and commands go nowhere.
#include <map>
#include <string>

namespace RovaEvents {

// The parameters of a share: text keys to text values.
using ShareParameters = std::map<std::string, std::string>;

class INativeBridge {
  public:
    virtual ~INativeBridge() = default;

    // 1. Whether each call writes its debug line.
    virtual bool DebugMode() const = 0;
    virtual void DebugMode(bool value) = 0;

    // 2-6. Notifications; the plug-in decides on its own whether to show an interstitial.
    virtual void NewSceneEvent() = 0;
    virtual void PauseSceneEvent() = 0;
    virtual void ResumeSceneEvent() = 0;
    virtual void ApplicationInactiveEvent() = 0;
    // Only a debug line naming the screen's orientation.
    virtual void OrientationChangeEvent() = 0;

    // 7-9. Receivers: the plug-in sends a unit's events (or the cross's clicks) to objectName.
    virtual void AddAdListener(const std::string& objectName, const std::string& bannerType) = 0;
    virtual void RemoveAdListener(const std::string& objectName, const std::string& bannerType) = 0;
    virtual void EnableCross(const std::string& objectName) = 0;

    // 10. Banner.
    virtual void SetBannerVisible(bool value) = 0;

    // 11-17. Interstitials; SetInterstitialListener tells whether the listener was accepted.
    virtual bool SetInterstitialListener(const std::string& objectName) = 0;
    virtual void RemoveInterstitialListener() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool setInterstitialDelay(int seconds) = 0;
    virtual int getCurrentInterstitialDelay() = 0;
    virtual int TimeAfterInterstitial() = 0;

    // 18-22. Rewarded videos, the commercial interstitial, the banner's size.
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual bool IsCommercialReady() = 0;
    virtual int GetBannerWidth() = 0;
    virtual int GetBannerHeight() = 0;

    // 23-37. Consent policy.
    virtual void ShowPolicyContent() = 0;
    virtual void ShowRegisterPolicyContent() = 0;
    virtual std::string GetPrivacyUrl() = 0;
    virtual std::string GetEulaUrl() = 0;
    virtual std::string GetTosUrl() = 0;
    virtual std::string GetRegisterText() = 0;
    virtual bool IsPolicyReady() = 0;
    virtual void StartGDPR() = 0;
    virtual bool IsPolicyShown() = 0;
    virtual bool IsBasePolicyRequired() = 0;
    virtual bool IsRegisterPolicyRequired() = 0;
    virtual bool IsBasePolicyAccepted() = 0;
    virtual bool IsRegisterPolicyAccepted() = 0;
    virtual bool IsRegisterPolicyRevoked() = 0;
    virtual std::string GetPolicyError() = 0;

    // 38-40. Connectivity checks; the answer arrives as a message.
    virtual void CheckInternetAccess(const std::string& url) = 0;
    virtual void StartInternetChecking(const std::string& url, int timeInterval) = 0;
    virtual void StopInternetChecking() = 0;

    // 41-42. Sharing: the networks as a JSON array of names (or an empty text), and a share.
    virtual std::string GetSocialNetworks() = 0;
    virtual void Share(const std::string& networkName, const ShareParameters& parameters) = 0;
};

}  // namespace RovaEvents
