#pragma once
// Base of the ads bridges: the plug-in contract in one place. Each operation names the
// plug-in's method, passes its arguments to a transport hook and writes one debug line,
// "<prefix>" + the operation (with its argument or result), when DebugMode is set. The hooks
// reach nothing here and answer false, 0 or an empty text; a platform that reaches a real
// plug-in (Android's Java class) overrides them.
#include <string>

#include "sdk/events/bridges/INativeBridge.h"

namespace RovaEvents {

class LineBridge : public INativeBridge {
  public:
    bool DebugMode() const override { return debugMode_; }
    void DebugMode(bool value) override { debugMode_ = value; }

    void NewSceneEvent() override;
    void PauseSceneEvent() override;
    void ResumeSceneEvent() override;
    void ApplicationInactiveEvent() override;
    void OrientationChangeEvent() override;
    void AddAdListener(const std::string& objectName, const std::string& bannerType) override;
    void RemoveAdListener(const std::string& objectName, const std::string& bannerType) override;
    void EnableCross(const std::string& objectName) override;
    void SetBannerVisible(bool value) override;
    bool SetInterstitialListener(const std::string& objectName) override;
    void RemoveInterstitialListener() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    bool setInterstitialDelay(int seconds) override;
    int getCurrentInterstitialDelay() override;
    int TimeAfterInterstitial() override;
    void ShowRewardedVideo() override;
    bool IsRewardedVideoReady() override;
    bool IsCommercialReady() override;
    int GetBannerWidth() override;
    int GetBannerHeight() override;
    void ShowPolicyContent() override;
    void ShowRegisterPolicyContent() override;
    std::string GetPrivacyUrl() override;
    std::string GetEulaUrl() override;
    std::string GetTosUrl() override;
    std::string GetRegisterText() override;
    bool IsPolicyReady() override;
    // The policy state below has no plug-in call on any platform: a line and false or "".
    void StartGDPR() override;
    bool IsPolicyShown() override;
    bool IsBasePolicyRequired() override;
    bool IsRegisterPolicyRequired() override;
    bool IsBasePolicyAccepted() override;
    bool IsRegisterPolicyAccepted() override;
    bool IsRegisterPolicyRevoked() override;
    std::string GetPolicyError() override;
    void CheckInternetAccess(const std::string& url) override;
    void StartInternetChecking(const std::string& url, int timeInterval) override;
    void StopInternetChecking() override;
    std::string GetSocialNetworks() override;
    void Share(const std::string& networkName, const ShareParameters& parameters) override;

  protected:
    // prefix starts every line, e.g. "Call Android. ".
    explicit LineBridge(std::string prefix) : prefix_(std::move(prefix)) {}

    // Writes prefix + text through the SDK logger when DebugMode is set.
    void Line(const std::string& text) const;
    // The line of the policy state operations (StartGDPR to GetPolicyError): Line unless a
    // platform writes those elsewhere.
    virtual void PolicyLine(const std::string& text) const { Line(text); }

    // Transport hooks: call the plug-in's method with these arguments. They never throw.
    virtual void Plugin(const char* method) {}
    virtual void Plugin(const char* method, bool value) {}
    virtual void Plugin(const char* method, const std::string& text) {}
    virtual void Plugin(const char* method, const std::string& first, const std::string& second) {}
    virtual void Plugin(const char* method, const std::string& text, int number) {}
    virtual void Plugin(const char* method, const std::string& text,
                        const ShareParameters& parameters) {}
    virtual bool PluginBool(const char* method) { return false; }
    virtual bool PluginBool(const char* method, int number) { return false; }
    virtual bool PluginBool(const char* method, const std::string& text) { return false; }
    virtual bool PluginBool(const char* method, const std::string& first,
                            const std::string& second) {
        return false;
    }
    virtual int PluginInt(const char* method) { return 0; }
    virtual std::string PluginText(const char* method) { return {}; }

  private:
    std::string prefix_;
    bool debugMode_ = false;
};

// "True" or "False", the text form booleans take in the SDK's lines.
std::string BoolText(bool value);

}  // namespace RovaEvents
