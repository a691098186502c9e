#pragma once
// The desktop ad network on screen. Each frame it advances the simulated network by the frame's
// unscaled time and shows what the network shows: an interstitial or a rewarded video covering
// the screen with a house ad, its countdown and a close button that wakes after its delay
// (Return closes too; never Escape, which is the back key), the banner strip with its cross, and
// the consent dialog with accept and decline. F9 opens the ads SDK's debug menu, which stays
// until F9 again, Escape or its Exit closes it. It also asks for consent at the first launch,
// until the player has answered.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/java/JavaClass.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace content {

class AdOverlay : public platform::Component {
  public:
    // Settings key that remembers the player answered the consent dialog.
    static constexpr const char* CONSENT_ANSWERED_KEY = "ConsentAnswered";

    // True while an ad or the consent dialog covers the game: the game's own keys and panels
    // leave the input to the overlay then.
    static bool Showing();
    // True while an ad, the consent dialog or an offer window is over the game (an offer
    // window also for the rest of the frame in which Return closed it): the game's own keys,
    // buttons and clock of play leave off then.
    static bool CoversTheGame();
    // True while an ad or the consent dialog is up (they leave the key unanswered), while the
    // ads SDK's debug menu is open, and until the back key that closed the menu is let go: no
    // scene's controller acts on the key then (the overlay tells the template's SceneController
    // so while it lives).
    static bool HoldsBackKey();

    // Where there is nobody to answer it (a headless run), the overlay accepts the consent
    // dialog itself once it has been up this long (seconds of unscaled time); < 0: never.
    float answerConsentAfter = -1;

    // Ads counted this run, from the SDK's events.
    int impressions() const { return impressions_; }
    int closed() const { return closed_; }
    int rewards() const { return rewards_; }
    // An interstitial or rewarded video is up now.
    bool adOpen() const { return adOpen_; }

    // What it draws with; BuildAdOverlay fills these in.
    platform::Ref<platform::GameObject> adCard, banner, consent;
    platform::Ref<platform::Text> adTitle, adText, countdown, bannerText;
    platform::Ref<platform::Button> closeButton, crossButton, acceptButton, declineButton;

    // Counts the SDK's ad events and asks for consent once the plug-in is up.
    void Start() override;
    // Advances the network, reads its screen and shows it; answers the keys.
    void Update() override;
    void OnDestroy() override;

  private:
    // Whether the ads SDK's debug menu is open, and opening or closing it: through the start-up
    // manager's debug menu when there is one, else on the ads host itself.
    static bool DebugMenuOpen();
    static void ShowDebugMenu(bool show);
    void Show(const std::string& screenJson);
    // Sizes the banner strip to the network's banner, given in screen pixels.
    void FitBanner(double width, double height);
    void Call(const char* method);

    platform::JavaClass network_;
    bool tried_ = false;
    int impressions_ = 0, closed_ = 0, rewards_ = 0;
    bool adOpen_ = false, consentOpen_ = false;
    float consentFor_ = 0;
    platform::EventToken impressionToken_ = 0, closedToken_ = 0, rewardToken_ = 0,
                         acceptedToken_ = 0, revokedToken_ = 0;
};

// Builds the overlay on a canvas above every other, kept across scene loads.
AdOverlay* BuildAdOverlay();

// Hands the desktop ad network its settings (see PrepareDesktopAds) and starts the VM on a thread
// of its own, so that the first ads call waits less. Once the VM runs, a later call changes
// nothing: the same settings must be given again.
void StartAdNetworkVm(const std::string& settingsFile, bool windowed);
// Readies the desktop ad network before the start-up manager creates the ads host: hands the
// network its settings file (before anything starts the VM, which reads them when the class
// loads) and builds the overlay that draws what it shows. Without a window nobody can close an
// ad or answer the consent dialog: ads then close by themselves and the consent is accepted
// after a second.
AdOverlay* PrepareDesktopAds(const std::string& settingsFile, bool windowed);
// For a city loaded without the start-up scene (tests, tools, benchmarks): the above, and the
// ads host with the start-up scene's settings (interstitials at scene changes, the game paused
// while one is up).
AdOverlay* StartDesktopAds(const std::string& settingsFile, bool windowed);

}  // namespace content
