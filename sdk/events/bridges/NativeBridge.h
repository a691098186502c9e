#pragma once
// Static facade over the one ads bridge of this platform, made on first use: Android's Java
// bridge on Android, the line bridges of iOS, tvOS and macOS there, and on the desktop the Java
// bridge when a Java VM can run, else the mock. Every operation forwards unchanged.
#include <memory>
#include <string>

#include "sdk/events/bridges/INativeBridge.h"

namespace RovaEvents {

class NativeBridge {
  public:
    static bool GetDebugMode();
    static void SetDebugMode(bool value);

    static void NewSceneEvent();
    static void PauseSceneEvent();
    static void ResumeSceneEvent();
    static void ApplicationInactiveEvent();
    static void OrientationChangeEvent();
    static void AddAdListener(const std::string& objectName, const std::string& bannerType);
    static void RemoveAdListener(const std::string& objectName, const std::string& bannerType);
    static void EnableCross(const std::string& objectName);
    static void SetBannerVisible(bool value);
    static bool SetInterstitialListener(const std::string& objectName);
    static void RemoveInterstitialListener();
    static bool IsInterstitialReady();
    static void ShowInterstitial();
    static bool setInterstitialDelay(int seconds);
    static int getCurrentInterstitialDelay();
    static int TimeAfterInterstitial();
    static void ShowRewardedVideo();
    static bool IsRewardedVideoReady();
    static bool IsCommercialReady();
    static int GetBannerWidth();
    static int GetBannerHeight();
    static void ShowPolicyContent();
    static void ShowRegisterPolicyContent();
    static std::string GetPrivacyUrl();
    static std::string GetEulaUrl();
    static std::string GetTosUrl();
    static std::string GetRegisterText();
    static bool IsPolicyReady();
    static void StartGDPR();
    static bool IsPolicyShown();
    static bool IsBasePolicyRequired();
    static bool IsRegisterPolicyRequired();
    static bool IsBasePolicyAccepted();
    static bool IsRegisterPolicyAccepted();
    static bool IsRegisterPolicyRevoked();
    static std::string GetPolicyError();
    static void CheckInternetAccess(const std::string& url);
    static void StartInternetChecking(const std::string& url, int timeInterval);
    static void StopInternetChecking();
    static std::string GetSocialNetworks();
    static void Share(const std::string& networkName, const ShareParameters& parameters);

    // The bridge in use, made on first use.
    static INativeBridge& Bridge();
    // Puts another bridge in place (tests, tools); null goes back to the platform's choice.
    static void SetBridge(std::unique_ptr<INativeBridge> bridge);

  private:
    static inline std::unique_ptr<INativeBridge> nativeBridge;
};

}  // namespace RovaEvents
