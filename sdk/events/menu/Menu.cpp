/*
 * Builds the debug menu's folder tree from the leaves up and then shows its main folder. Each leaf
 * holds a lambda that calls the ads, policy or social code only when its button is pressed, so
 * building the tree triggers none of those calls. The listener buttons come from two helpers
 * shared by the banner, interstitial and rewarded folders.
 */
#include "sdk/events/menu/Menu.h"

#include "sdk/events/RovaEvents.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/policy/Policy.h"
#include "sdk/events/policy/RovaSocialAPI.h"
#include "sdk/events/units/Ad.h"

namespace RovaEvents {

// Inner folders are made before the folder that lists them, because a MenuFolder lays out its
// buttons from its children once, in its constructor. Answers of the query buttons are discarded
// here; a press just makes the call.
Menu::Menu() {
    auto social = Folder("Social API", {Back(),
                                        Leaf("FB API",
                                             [] {
                                                 // The profile lives for one press. SetNativeSDK
                                                 // returns nothing, so it ends the chain, and it also
                                                 // switches the bridge's debug lines on.
                                                 FB profile;
                                                 profile.SetBirthday("10/02/2000")
                                                     .SetGender("male")
                                                     .SetMaritalStatus("single")
                                                     .SetNativeSDK();
                                             }),
                                        Leaf("VK API", [] {
                                            VK profile;
                                            // Day first here, month first in the FB sample: this
                                            // text is stored as "1990:02:20", the FB one as
                                            // "2000:10:02".
                                            profile.SetBirthday("20.02.1990")
                                                .SetGender("female")
                                                .SetMaritalStatus("actively searching")
                                                .SetNativeSDK();
                                        })});

    auto banner =
        Folder("Banner", {Back(), AddListener("banner"), RemoveListener("banner"),
                          Leaf("Get\nWidth", [] { NativeBridge::GetBannerWidth(); }),
                          Leaf("Get\nHeight", [] { NativeBridge::GetBannerHeight(); }),
                          Leaf("Show\nBanner", [] { Ad::Banner::SetBannerVisible(true); }),
                          Leaf("Hide\nBanner", [] { Ad::Banner::SetBannerVisible(false); })});

    auto interstitial = Folder(
        "Interstitial",
        {Back(), AddListener("interstitial"), RemoveListener("interstitial"),
         Leaf("Is Ready", [] { Ad::Interstitial::IsReady(); }),
         Leaf("Show ", [] { Ad::Interstitial::Show(); }),
         Leaf("Time After\nInterstitial ", [] { Ad::Interstitial::TimeAfterInterstitial(); })});

    auto rewarded =
        Folder("Rewarded", {Back(), AddListener("rewardedVideo"), RemoveListener("rewardedVideo"),
                            Leaf("Show ",
                                 [] {
                                     // Show is called only after IsReady answers true, so a press
                                     // without a loaded video does nothing more; the interstitial
                                     // button above has no such check.
                                     if (Ad::RewardedVideo::IsReady()) Ad::RewardedVideo::Show();
                                 }),
                            Leaf("Is Ready", [] { Ad::RewardedVideo::IsReady(); })});

    auto adApi = Folder("AD API", {Back(), Leaf("Enable\nCross", [] { Ad::EnableCross(false); }),
                                   banner, interstitial, rewarded});

    // Not in the phone build's menu: on the desktop a tester brings the consent dialog back here.
    auto policy =
        Folder("Policy", {Back(), Leaf("Show\nPolicy", [] { Policy::ShowPolicyContent(); }),
                          Leaf("Is Ready", [] { Policy::IsReady(); }),
                          Leaf("Privacy\nUrl", [] { Policy::GetPrivacyUrl(); })});

    // The main folder must be set before Reset, which goes back to it.
    mainMenuFolder = Folder("Main", {social, adApi, policy});
    Reset();
}

std::shared_ptr<MenuFolder> Menu::AddListener(const std::string& bannerType) {
    // bannerType is captured by value because the lambda outlives this call. The object name is
    // read at the press instead, so a later change of currentObjectName is followed.
    return Leaf("Add\nListener ", [bannerType] {
        NativeBridge::AddAdListener(RovaEvents::currentObjectName, bannerType);
    });
}

std::shared_ptr<MenuFolder> Menu::RemoveListener(const std::string& bannerType) {
    return Leaf("Remove\nListener ", [bannerType] {
        NativeBridge::RemoveAdListener(RovaEvents::currentObjectName, bannerType);
    });
}

}  // namespace RovaEvents
