/*
 * Polls a simulated ad network that lives in a Java class and mirrors its state on a canvas. Each
 * frame Update ticks the network, reads its screen as JSON and passes it to Show, which sets the
 * open flags, texts and visibility. Buttons only send calls back to the network, so a click shows
 * once a later report reflects it. Two file-level flags let the static queries answer without an
 * overlay at hand; OnDestroy clears them. The builders at the end need the network's settings in
 * place before the VM starts.
 */
#include "content/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "content/OfferWindows.h"
#include "content/ScreenParts.h"
#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/java/Jvm.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/core/RovaJSON.h"
#include "sdk/events/RovaEvents.h"
#include "sdk/events/policy/Policy.h"
#include "sdk/events/units/Ad.h"
#include "startup/CustomResourcesManager.h"
#include "template/navigation/SceneController.h"

namespace content {

using platform::Color;
using platform::GameObject;

namespace {

constexpr const char* kNetworkClass = "com.qlv.events.Event";
// Canvas units between the banner strip and the bottom of the screen.
constexpr float kBannerMargin = 10;
// Rewritten by Show with each report from the network; the banner alone does not set it, as play
// goes on above the strip.
bool gShowing = false;
// The back key went down to close the ads menu and has not been let go since.
bool gBackKeyTaken = false;

// Whole seconds still to wait, as a countdown reads ("3" until 2.0 s are left).
std::string Seconds(double left) {
    // A wait that has run below zero reads "0"; 2.3 s reads "3".
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
}

// Serves both Accepted and Revoked, so the key records that the player has answered, not which
// answer was given.
void RememberConsent(const std::string&) {
    platform::Prefs::SetInt(AdOverlay::CONSENT_ANSWERED_KEY, 1);
    platform::Prefs::Save();
}

}  // namespace

bool AdOverlay::Showing() {
    return gShowing;
}

bool AdOverlay::CoversTheGame() {
    return gShowing || OfferScreen::Showing();
}

bool AdOverlay::HoldsBackKey() {
    return gShowing || gBackKeyTaken || DebugMenuOpen();
}

void AdOverlay::Start() {
    using RovaEvents::Ad;
    // The Escape that closes the ads menu is the menu's: no scene's controller acts on it.
    Template::SceneController::BackKeyHeldElsewhere([] { return HoldsBackKey(); });
    // Each callback tests this Ref before touching the overlay. The button handlers depend on that
    // test alone, since no token is kept to unsubscribe them.
    platform::Ref<AdOverlay> self(this);
    impressionToken_ = Ad::Interstitial::Impression.Subscribe([self] {
        if (self) ++self->impressions_;
    });
    closedToken_ = Ad::Interstitial::Closed.Subscribe([self] {
        if (self) ++self->closed_;
    });
    rewardToken_ = Ad::RewardedVideo::Success.Subscribe([self](std::int32_t) {
        if (self) ++self->rewards_;
    });
    acceptedToken_ = RovaEvents::Policy::Accepted.Subscribe(RememberConsent);
    revokedToken_ = RovaEvents::Policy::Revoked.Subscribe(RememberConsent);
    // Until the player has answered, every launch asks again.
    RovaEvents::RovaEvents::isInitPlugin([] {
        // The key is read when this callback runs, and a key never written reads as 0, which means
        // not answered.
        if (platform::Prefs::GetInt(CONSENT_ANSWERED_KEY, 0) == 0)
            RovaEvents::Policy::ShowPolicyContent();
    });
    if (closeButton)
        closeButton->onClick.Subscribe([self] {
            if (self) self->Call("desktopClose");
        });
    if (crossButton)
        crossButton->onClick.Subscribe([self] {
            if (self) self->Call("desktopClickCross");
        });
    if (acceptButton)
        acceptButton->onClick.Subscribe([self] {
            // Goes to the network directly, with its own check, because Call passes no argument.
            if (self && self->network_) self->network_.CallStatic("desktopAnswerConsent", true);
        });
    if (declineButton)
        declineButton->onClick.Subscribe([self] {
            if (self && self->network_) self->network_.CallStatic("desktopAnswerConsent", false);
        });
}

// The flags and the back key hook outlive the component, so they are reset here; a flag left true
// would keep the game holding back its input with no overlay to clear it.
void AdOverlay::OnDestroy() {
    using RovaEvents::Ad;
    Ad::Interstitial::Impression.Unsubscribe(impressionToken_);
    Ad::Interstitial::Closed.Unsubscribe(closedToken_);
    Ad::RewardedVideo::Success.Unsubscribe(rewardToken_);
    RovaEvents::Policy::Accepted.Unsubscribe(acceptedToken_);
    RovaEvents::Policy::Revoked.Unsubscribe(revokedToken_);
    gShowing = false;
    gBackKeyTaken = false;
    Template::SceneController::BackKeyHeldElsewhere(nullptr);
}

// When there is a start-up manager its state decides alone and the host's flag is not looked at.
// Both manager conditions are needed, because its debug menu can be open on another screen.
bool AdOverlay::DebugMenuOpen() {
    using CustomCode::CustomResourcesManager;
    if (const CustomResourcesManager* manager = CustomResourcesManager::Instance.get())
        return manager->debugMenu &&
               manager->debugMenuState == CustomCode::DebugMenuState::RovaEvents;
    const RovaEvents::RovaEvents* host = RovaEvents::RovaEvents::Instance.get();
    return host && host->DebugMenu;
}

// Without an ads host nothing opens or closes, even when the manager exists.
void AdOverlay::ShowDebugMenu(bool show) {
    using CustomCode::CustomResourcesManager;
    RovaEvents::RovaEvents* host = RovaEvents::RovaEvents::Instance.get();
    if (!host) return;  // the start-up settings made no ads SDK
    // With the start-up manager the menu is its to draw, as its own debug screen leads there.
    if (CustomResourcesManager* manager = CustomResourcesManager::Instance.get()) {
        if (show)
            manager->OpenPluginMenu(CustomCode::DebugMenuState::RovaEvents);
        else
            manager->ClosePluginMenu();
    } else if (show) {
        host->DebugMenu = true;
    } else {
        host->CloseDebugMenu();
    }
}

// Does nothing until Update has found the network.
void AdOverlay::Call(const char* method) {
    if (network_) network_.CallStatic(method);
}

void AdOverlay::Update() {
    using platform::Input;
    using platform::KeyCode;
    // Kept through the frame the key comes up in, whichever of us updates first in it.
    if (gBackKeyTaken && !Input::GetKey(Input::BackKey) && !Input::GetKeyUp(Input::BackKey))
        gBackKeyTaken = false;
    // The keys are handled before the network check below, so the debug menu works in a run
    // without ads.
    if (Input::GetKeyDown(KeyCode::F9)) {
        ShowDebugMenu(!DebugMenuOpen());
    } else if (Input::GetKeyDown(Input::BackKey) && DebugMenuOpen()) {
        ShowDebugMenu(false);
        // DebugMenuOpen turns false as soon as the menu closes, so without this flag HoldsBackKey
        // would release the key during the same press and a scene's controller could act on it.
        gBackKeyTaken = true;
    }
    // The network is looked for once: without a VM or its class the game plays without ads.
    if (!tried_) {
        // Set before the lookup, so a failed one is not repeated each frame.
        tried_ = true;
        if (platform::Jvm::Available()) network_ = platform::JavaClass(kNetworkClass);
    }
    if (!network_) return;
    // Unscaled time keeps countdowns running while the game is paused for an ad. The tick comes
    // before the read, so Show draws this frame's state.
    const float dt = platform::Time::unscaledDeltaTime();
    network_.CallStatic("tick", dt);
    Show(network_.CallStatic<std::string>("desktopScreen"));
    // Show has just set interactable from the network's report, so Return cannot close an ad whose
    // countdown is still running.
    if (adOpen_ && Input::GetKeyDown(KeyCode::Return) && closeButton && closeButton->interactable)
        Call("desktopClose");
    // Adds up how long the dialog has been open. With a limit of 1 s and frames of 0.25 s, the
    // fourth frame answers; the answer is then repeated each frame until the network reports the
    // dialog closed, which resets the count.
    if (consentOpen_ && answerConsentAfter >= 0) {
        consentFor_ += dt;
        if (consentFor_ >= answerConsentAfter) network_.CallStatic("desktopAnswerConsent", true);
    } else {
        consentFor_ = 0;
    }
}

// If the JSON does not decode, ok stays false, each flag becomes false, and the ad, banner and
// consent dialog are hidden.
void AdOverlay::Show(const std::string& screenJson) {
    bool ok = false;
    const RovaUtils::JsonValue screen = RovaUtils::RovaJSON::JsonDecode(screenJson, ok);
    const RovaUtils::JsonValue& ad = screen["interstitial"];
    const RovaUtils::JsonValue& strip = screen["banner"];
    adOpen_ = ok && ad["open"].AsBool();
    consentOpen_ = ok && screen["consent"]["open"].AsBool();
    gShowing = adOpen_ || consentOpen_;
    if (adCard) adCard->SetActive(adOpen_);
    if (adOpen_) {
        const bool rewarded = ad["rewarded"].AsBool();
        const bool closable = ad["closable"].AsBool();
        const double left = ad["secondsLeft"].AsNumber();
        if (adTitle)
            adTitle->text(Localization::GetText(rewarded ? "ad_rewarded_title" : "ad_house_title"));
        if (adText)
            adText->text(Localization::GetText(rewarded ? "ad_rewarded_text" : "ad_house_text"));
        // A rewarded video with 2.3 s left shows the "ad_reward_in" text followed by "3". Once
        // closable it shows that the reward is ready, while a house ad shows nothing.
        if (countdown) {
            if (closable)
                countdown->text(rewarded ? Localization::GetText("ad_reward_ready") : "");
            else
                countdown->text(Localization::GetText(rewarded ? "ad_reward_in" : "ad_close_in") +
                                " " + Seconds(left));
        }
        if (closeButton) closeButton->interactable = closable;
    }
    const bool stripUp = ok && strip["visible"].AsBool();
    // Sized before it is activated, so the strip does not appear at its former size.
    if (stripUp) FitBanner(strip["width"].AsNumber(), strip["height"].AsNumber());
    if (banner) banner->SetActive(stripUp);
    if (crossButton) crossButton->gameObject().SetActive(stripUp && strip["cross"].AsBool());
    if (consent) consent->SetActive(consentOpen_);
}

// Converts pixels to canvas units and lays out the strip's parts from the result: 728 by 90 pixels
// at a scale of 2 become 364 by 45 units. The tests are written as !(x > 0) so that NaN is refused
// along with zero and negatives.
void AdOverlay::FitBanner(double width, double height) {
    // A network that reports no size keeps the strip as it was.
    if (!banner || !(width > 0) || !(height > 0) || width > 1e5 || height > 1e5) return;
    auto* rt = banner->GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas || !(canvas->scaleFactor() > 0)) return;
    // The network measures in screen pixels; the canvas in its own units.
    const float w = static_cast<float>(width) / canvas->scaleFactor();
    const float h = static_cast<float>(height) / canvas->scaleFactor();
    // Show calls this each frame the strip is up. The rest of the layout depends on the size
    // alone, so an unchanged size leaves nothing to do.
    if (rt->sizeDelta == platform::Vector2(w, h)) return;
    // Half the height is added to the margin because the position is that of the centre: a strip
    // 45 high sits at 32.5, its lower edge 10 above the screen's.
    rt->Place({0.5f, 0}, {0, kBannerMargin + h / 2}, {w, h});
    // The cross sits in the top-right corner, the text fills the rest at a size the height
    // allows.
    const float cross = std::min(48.0f, h * 0.6f);
    // At a height of 45 the cross is 27 wide. Its centre lies 0.55 of that in from each edge,
    // leaving a gap of 0.05 of its size.
    if (crossButton)
        crossButton->gameObject().GetComponent<platform::RectTransform>()->Place(
            {1, 1}, {-cross * 0.55f, -cross * 0.55f}, {cross, cross});
    if (bannerText) {
        // The box around the text is resized, not the text itself. For a strip 364 wide with a
        // cross of 27 it is 331.6 wide and moved 16.2 left, so its left edge stays on the strip's
        // and its right edge stops short of the cross.
        platform::Transform* boxObject = bannerText->transform().parent();
        if (auto* box = boxObject ? boxObject->gameObject().GetComponent<platform::RectTransform>()
                                  : nullptr)
            box->Place({0.5f, 0.5f}, {-cross * 0.6f, 0}, {std::max(0.0f, w - cross * 1.2f), h});
        // Half the height, cut to a whole number and kept between 1 and 30: a height of 45 gives
        // 22.
        bannerText->fontSize(std::max(1, static_cast<int>(std::min(30.0f, h * 0.5f))));
    }
}

// The Refs must be filled in before Start runs, because Start subscribes only to the buttons it
// finds.
AdOverlay* BuildAdOverlay() {
    GameObject* canvasObj = GameObject::Create("AdCanvas");
    GameObject::DontDestroyOnLoad(canvasObj);
    canvasObj->AddComponent<platform::Canvas>()->sortingOrder = 100;
    canvasObj->AddComponent<platform::RectTransform>();
    auto* overlay = canvasObj->AddComponent<AdOverlay>();
    const Color ink{0.12f, 0.13f, 0.18f, 1}, gold{1.0f, 0.80f, 0.16f, 1};

    // The ad covers everything: its backdrop takes the pointer, so nothing below is pressed.
    GameObject* ad = GameObject::Create("Ad", &canvasObj->transform());
    ad->AddComponent<platform::RectTransform>()->Stretch();
    Panel(ad, {0.03f, 0.05f, 0.10f, 0.94f}, 0);
    GameObject* card = Element("HouseAd", ad, {0.5f, 0.5f}, {0, 40}, {1100, 620});
    Panel(card, {0.16f, 0.36f, 0.78f, 1}, 40);
    GameObject* badge = Element("Badge", card, {0, 1}, {90, -40}, {120, 44});
    Panel(badge, gold, 12);
    Label(badge, "Text", "ad_badge", 26, ink);
    // Title, body and countdown get their words from Show, which picks them by the kind of ad.
    overlay->adTitle = Label(Element("Title", card, {0.5f, 1}, {0, -150}, {1000, 110}), "Text", "",
                             72, Color::white());
    overlay->adText = Label(Element("Body", card, {0.5f, 0.5f}, {0, 10}, {1000, 120}), "Text", "",
                            44, {0.88f, 0.92f, 1.0f, 1});
    overlay->countdown =
        Label(Element("Countdown", card, {0.5f, 0}, {0, 190}, {1000, 60}), "Text", "", 36, gold);
    overlay->closeButton = MakeButton(card, "CloseButton", "ad_close", {0.5f, 0}, {0, 90},
                                      {360, 100}, {0.22f, 0.68f, 0.32f, 1});
    // The ad, the strip and the dialog are each built inactive and wait for Show to activate them.
    ad->SetActive(false);
    overlay->adCard = ad;

    // The banner: a strip at the bottom centre, between the stick and the altitude control.
    // Its size follows the network's once it shows.
    GameObject* strip = Element("Banner", canvasObj, {0.5f, 0}, {0, 60}, {760, 100});
    Panel(strip, {0.98f, 0.97f, 0.94f, 0.96f}, 14);
    overlay->bannerText = Label(Element("Text", strip, {0.5f, 0.5f}, {-30, 0}, {680, 90}), "Text",
                                "banner_text", 30, ink);
    overlay->crossButton =
        MakeButton(strip, "Cross", "", {1, 1}, {-26, -26}, {48, 48}, {0.55f, 0.57f, 0.62f, 1});
    // The letter is set directly, as it needs no translation.
    Label(&overlay->crossButton->gameObject(), "X", "", 30, Color::white())->text("x");
    strip->SetActive(false);
    overlay->banner = strip;

    // The consent dialog.
    GameObject* dialog = GameObject::Create("Consent", &canvasObj->transform());
    // Stretched over the canvas like the ad's backdrop, so the game below is covered while the
    // question is open.
    dialog->AddComponent<platform::RectTransform>()->Stretch();
    Panel(dialog, {0.05f, 0.07f, 0.12f, 0.7f}, 0);
    GameObject* box = Element("Card", dialog, {0.5f, 0.5f}, {0, 0}, {1000, 560});
    Panel(box, {0.98f, 0.97f, 0.94f, 1}, 36);
    Label(Element("Title", box, {0.5f, 1}, {0, -90}, {900, 90}), "Text", "consent_title", 56, ink);
    Label(Element("Body", box, {0.5f, 0.5f}, {0, 30}, {900, 180}), "Text", "consent_text", 38, ink);
    // The centres are 420 apart and each button is 360 wide, which leaves 60 between accept and
    // decline.
    overlay->acceptButton = MakeButton(box, "AcceptButton", "consent_accept", {0.5f, 0}, {-210, 90},
                                       {360, 110}, {0.22f, 0.68f, 0.32f, 1});
    overlay->declineButton = MakeButton(box, "DeclineButton", "consent_decline", {0.5f, 0},
                                        {210, 90}, {360, 110}, {0.55f, 0.57f, 0.62f, 1});
    dialog->SetActive(false);
    overlay->consent = dialog;
    return overlay;
}

void StartAdNetworkVm(const std::string& settingsFile, bool windowed) {
    // Both properties are set before StartSoon, since the VM may be running on its own thread as
    // soon as that is called.
    platform::Jvm::SetSystemProperty("skyfare.adsSettings", settingsFile);
    platform::Jvm::SetSystemProperty("skyfare.adsAutoClose", windowed ? "false" : "true");
    platform::Jvm::StartSoon();
}

AdOverlay* PrepareDesktopAds(const std::string& settingsFile, bool windowed) {
    StartAdNetworkVm(settingsFile, windowed);
    AdOverlay* overlay = BuildAdOverlay();
    // Ads close by themselves through the adsAutoClose property; the consent dialog has no such
    // property here, so the overlay answers it.
    if (!windowed) overlay->answerConsentAfter = 1.0f;
    return overlay;
}

AdOverlay* StartDesktopAds(const std::string& settingsFile, bool windowed) {
    // Comes before the host is created, so the network has its settings before the host can make
    // an ads call.
    AdOverlay* overlay = PrepareDesktopAds(settingsFile, windowed);
    using Host = RovaEvents::RovaEvents;
    // These are static settings, set before the host component is added so that it finds them in
    // place from its first callback.
    Host::customCodeEnable = true;
    Host::ccAutoInterstitial = true;
    Host::ccAutoPause = true;
    GameObject* host = GameObject::Create(Host::OBJECT_NAME);
    GameObject::DontDestroyOnLoad(host);
    host->AddComponent<Host>();
    return overlay;
}

}  // namespace content
