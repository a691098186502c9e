/*
 * Stands in for the native plug-in in tests by turning bridge calls into text lines and giving
 * preset replies. Calls without a result go through Note(), while most of those with one go
 * through Answer(), which notes the line and then returns the value it was handed. The call list
 * and the answers are shared with the test, so it can read the first and change the second while
 * the bridge is in use. Apart from the debug flag the bridge keeps no state of its own: a setter
 * leaves a line behind but does not change what a getter reports.
 */
#pragma once
// A bridge that writes down every call it gets, one line a call ("AddAdListener(RovaEvents,
// banner)", "SetBannerVisible(true)"), and answers what the test put in `answers`.
#include <memory>
#include <string>
#include <vector>

#include "sdk/events/bridges/INativeBridge.h"

namespace RovaEvents::testing {

using CallList = std::vector<std::string>;

// What the recording plug-in reports.
struct BridgeAnswers {
    // One flag for four questions: interstitial, rewarded video, commercial and policy readiness
    // cannot be set apart.
    bool ready = false;
    // True by default, so a test has to ask for a refusal.
    bool listenerAccepted = true;
    int bannerWidth = 0;
    int bannerHeight = 0;
    // Handed over as raw text; reading it as JSON is up to the caller.
    std::string socialNetworks;
};

// Holds shared pointers rather than copies, so a change to the answers shows in the very next
// call.
class RecordingBridge : public INativeBridge {
  public:
    // Neither pointer may be null, since the methods dereference them without a check.
    RecordingBridge(std::shared_ptr<CallList> calls, std::shared_ptr<BridgeAnswers> answers)
        : calls_(std::move(calls)), answers_(std::move(answers)) {}

    // Reading the flag leaves no line, so code may ask for it freely without disturbing a test's
    // expected list. Only the setter below is recorded.
    bool DebugMode() const override { return debugMode_; }
    void DebugMode(bool value) override {
        debugMode_ = value;
        // The std::string around the first piece is needed: two plain literals cannot be joined
        // with +.
        Note(std::string("DebugMode(") + (value ? "true" : "false") + ")");
    }
    void NewSceneEvent() override { Note("NewSceneEvent()"); }
    void PauseSceneEvent() override { Note("PauseSceneEvent()"); }
    void ResumeSceneEvent() override { Note("ResumeSceneEvent()"); }
    void ApplicationInactiveEvent() override { Note("ApplicationInactiveEvent()"); }
    void OrientationChangeEvent() override { Note("OrientationChangeEvent()"); }
    void AddAdListener(const std::string& objectName, const std::string& bannerType) override {
        Note("AddAdListener(" + objectName + ", " + bannerType + ")");
    }
    void RemoveAdListener(const std::string& objectName, const std::string& bannerType) override {
        Note("RemoveAdListener(" + objectName + ", " + bannerType + ")");
    }
    void EnableCross(const std::string& objectName) override {
        Note("EnableCross(" + objectName + ")");
    }
    void SetBannerVisible(bool value) override {
        Note(std::string("SetBannerVisible(") + (value ? "true" : "false") + ")");
    }
    bool SetInterstitialListener(const std::string& objectName) override {
        Note("SetInterstitialListener(" + objectName + ")");
        // Read at call time, so the test can switch from refusing to accepting between two calls.
        // The request is recorded either way.
        return answers_->listenerAccepted;
    }
    void RemoveInterstitialListener() override { Note("RemoveInterstitialListener()"); }
    bool IsInterstitialReady() override { return Answer("IsInterstitialReady()", answers_->ready); }
    void ShowInterstitial() override { Note("ShowInterstitial()"); }
    // Always reports success and does not store the delay: after a call with 45,
    // getCurrentInterstitialDelay() still answers 30.
    bool setInterstitialDelay(int seconds) override {
        return Answer("setInterstitialDelay(" + std::to_string(seconds) + ")", true);
    }
    int getCurrentInterstitialDelay() override {
        return Answer("getCurrentInterstitialDelay()", 30);
    }
    int TimeAfterInterstitial() override { return Answer("TimeAfterInterstitial()", 12); }
    void ShowRewardedVideo() override { Note("ShowRewardedVideo()"); }
    bool IsRewardedVideoReady() override {
        return Answer("IsRewardedVideoReady()", answers_->ready);
    }
    bool IsCommercialReady() override { return Answer("IsCommercialReady()", answers_->ready); }
    int GetBannerWidth() override { return Answer("GetBannerWidth()", answers_->bannerWidth); }
    int GetBannerHeight() override { return Answer("GetBannerHeight()", answers_->bannerHeight); }
    void ShowPolicyContent() override { Note("ShowPolicyContent()"); }
    void ShowRegisterPolicyContent() override { Note("ShowRegisterPolicyContent()"); }
    // R is named here because a bare literal would make it const char*; the string getters with
    // fixed text do the same.
    std::string GetPrivacyUrl() override { return Answer<std::string>("GetPrivacyUrl()", "p"); }
    std::string GetEulaUrl() override { return Answer<std::string>("GetEulaUrl()", "e"); }
    std::string GetTosUrl() override { return Answer<std::string>("GetTosUrl()", "t"); }
    std::string GetRegisterText() override { return Answer<std::string>("GetRegisterText()", "r"); }
    bool IsPolicyReady() override { return Answer("IsPolicyReady()", answers_->ready); }
    void StartGDPR() override { Note("StartGDPR()"); }
    bool IsPolicyShown() override { return Answer("IsPolicyShown()", true); }
    bool IsBasePolicyRequired() override { return Answer("IsBasePolicyRequired()", true); }
    bool IsRegisterPolicyRequired() override { return Answer("IsRegisterPolicyRequired()", true); }
    bool IsBasePolicyAccepted() override { return Answer("IsBasePolicyAccepted()", true); }
    bool IsRegisterPolicyAccepted() override { return Answer("IsRegisterPolicyAccepted()", true); }
    bool IsRegisterPolicyRevoked() override { return Answer("IsRegisterPolicyRevoked()", true); }
    std::string GetPolicyError() override { return Answer<std::string>("GetPolicyError()", "x"); }
    void CheckInternetAccess(const std::string& url) override {
        Note("CheckInternetAccess(" + url + ")");
    }
    void StartInternetChecking(const std::string& url, int timeInterval) override {
        Note("StartInternetChecking(" + url + ", " + std::to_string(timeInterval) + ")");
    }
    void StopInternetChecking() override { Note("StopInternetChecking()"); }
    std::string GetSocialNetworks() override {
        return Answer("GetSocialNetworks()", answers_->socialNetworks);
    }
    void Share(const std::string& networkName, const ShareParameters& parameters) override {
        // Builds one line from the pairs: for link=x and text=hi the text grows from "Share(fb, {"
        // to "Share(fb, {link=x", then "Share(fb, {link=x, text=hi", and is closed with "})". With
        // no pairs it reads "Share(fb, {})".
        std::string text = "Share(" + networkName + ", {";
        for (const auto& [key, value] : parameters) {
            // The text still ends in the opening brace before the first pair, so no comma is put
            // there.
            if (text.back() != '{') text += ", ";
            text += key + "=" + value;
        }
        Note(text + "})");
    }

  private:
    // The one place that adds to the list, so lines stand in the order the calls came.
    void Note(std::string call) { calls_->push_back(std::move(call)); }
    // Takes the result by value, so the caller gets a copy that later changes to the answers do
    // not touch.
    template <typename R>
    R Answer(std::string call, R result) {
        Note(std::move(call));
        return result;
    }

    std::shared_ptr<CallList> calls_;
    std::shared_ptr<BridgeAnswers> answers_;
    bool debugMode_ = false;
};

}  // namespace RovaEvents::testing
