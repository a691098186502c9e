/*
 * Assembles the pause button, the pause popup, the sound settings popup and the navigation
 * objects, and returns pointers to the parts. A press on the pause button opens the pause popup
 * unless something else has the screen, and the popup's sound button opens the settings over it. A
 * small component on the popup's root object follows that object's active state and passes it on
 * to the city's manager as a modal change. The order of building matters: the controller sleeps
 * until its button, the popups and the click handlers are in place.
 */
#include "content/CityPause.h"

#include <typeinfo>

#include "content/AdOverlay.h"
#include "content/ScreenParts.h"
#include "game/core/ContentManager.h"
#include "game/core/Modes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "template/levels/PausePopup.h"
#include "template/navigation/GameController.h"
#include "template/navigation/SceneNavigation.h"
#include "template/panels/DefaultPanel.h"
#include "template/sound/SoundPanel.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// Tells the city that a modal window is up while the pause is open in flight, and that play
// goes on when it closes (the popup's object goes inactive once it has moved out).
class PauseAnnouncer : public platform::Component {
  public:
    // May be empty: an enable that comes before it is set announces nothing, and neither does the
    // disable that follows.
    platform::Ref<Dron::ContentManager> manager;
    void OnEnable() override {
        // The exact type is compared, so a mode derived from ModeGame would not count as flight.
        // The result is kept because the mode may be another one by the time the popup closes.
        announced_ = manager && manager->GameMode() &&
                     typeid(*manager->GameMode()) == typeid(Dron::ModeGame);
        if (announced_) manager->HandleModalChange(this, Dron::ModalShowArgs(true));
    }
    void OnDisable() override {
        // Sent only if the opening was announced, so the manager gets these calls in pairs;
        // clearing the flag keeps a second disable from ending the modal state twice.
        if (announced_ && manager) manager->HandleModalChange(this, Dron::ModalShowArgs(false));
        announced_ = false;
    }

  private:
    bool announced_ = false;
};

// One labelled row of the settings: a volume slider and its mute toggle.
void VolumeRow(GameObject* card, const std::string& name, const std::string& key, float y,
               platform::Slider*& slider, platform::Toggle*& mute) {
    // The row is 820 wide and placed by its centre, which leaves 40 on either side of the 900 wide
    // settings card.
    GameObject* row = Element(name, card, {0.5f, 0.5f}, {0, y}, {820, 110});
    Label(row, "Name", key, 44, kPanelInk)
        ->gameObject()
        .GetComponent<platform::RectTransform>()
        ->Place({0, 0.5f}, {120, 0}, {240, 80});
    GameObject* sliderObj = Element("Volume", row, {0.5f, 0.5f}, {40, 0}, {360, 36});
    Panel(sliderObj, {0.1f, 0.12f, 0.2f, 0.2f}, 18);
    // The slider and the toggle go back through the reference parameters, for the caller to hand
    // to the sound panel.
    slider = sliderObj->AddComponent<platform::Slider>();
    GameObject* muteObj = Element("Mute", row, {1, 0.5f}, {-80, 0}, {90, 90});
    Panel(muteObj, {0.85f, 0.3f, 0.3f, 1}, 45);
    mute = muteObj->AddComponent<platform::Toggle>();
    Label(muteObj, "Label", "sound_mute", 26, Color::white());
}

}  // namespace

CityPause BuildCityPause(Dron::ContentManager* cm, GameObject* gameCanvas) {
    CityPause p;
    // Left of the garage button.
    platform::Button* pauseButton = p.pauseButton =
        MakeButton(gameCanvas, "PauseButton", "pause_button", {1, 1}, {-440, -70}, {160, 96},
                   {0.25f, 0.30f, 0.42f, 0.9f});
    GameObject* navObj = GameObject::Create("SceneNavigation");
    auto* navigation = navObj->AddComponent<Template::SceneNavigation>();
    navigation->nextScene = "city";
    navigation->previousScene = Template::SceneNavigation::Exit;

    GameObject* canvas = GameObject::Create("PauseCanvas");
    auto* c = canvas->AddComponent<platform::Canvas>();
    c->sortingOrder = 50;
    canvas->AddComponent<platform::RectTransform>()->Stretch();

    // PopupRoot fills in the card and the backdrop; the popup component below needs both, as
    // InnerPanel and Fade.
    GameObject* card = nullptr;
    platform::Button* backdrop = nullptr;
    GameObject* root = PopupRoot(canvas, "PausePopup", {700, 580}, card, backdrop);
    Label(Element("Title", card, {0.5f, 1}, {0, -90}, {600, 100}), "Text", "pause_title", 64,
          kPanelInk);
    // The three buttons are 120 apart and 100 high, which leaves gaps of 20. Another button needs
    // a taller card.
    p.resume = MakeButton(card, "ResumeButton", "pause_resume", {0.5f, 1}, {0, -230}, {460, 100},
                          kButtonGreen);
    p.sound = MakeButton(card, "SoundButton", "pause_sound", {0.5f, 1}, {0, -350}, {460, 100},
                         kButtonBlue);
    p.quit =
        MakeButton(card, "QuitButton", "pause_quit", {0.5f, 1}, {0, -470}, {460, 100}, kButtonRed);
    // It sits on the popup's root and not on the card, because it is the root's switching on and
    // off that marks the pause as open or closed.
    root->AddComponent<PauseAnnouncer>()->manager = cm;

    // Wakes once its back button is set.
    GameObject* controllerObj = GameObject::Create("GameController");
    // Switched off before the component is added, so that the controller cannot wake with
    // BackButton still unset.
    controllerObj->SetActive(false);
    p.controller = controllerObj->AddComponent<Template::GameController>();
    p.controller->BackButton = pauseButton;
    p.popup = root->AddComponent<Template::PausePopup>();
    // This popup gets no Back button, unlike the sound settings below, whose close button fills
    // that role.
    p.popup->HasBackButton = false;
    p.popup->Fade = backdrop;
    p.popup->InnerPanel = card;
    p.popup->Next = p.resume;
    p.popup->Menu = p.quit;
    p.popup->Controller = p.controller;

    GameObject* soundCard = nullptr;
    platform::Button* soundBackdrop = nullptr;
    GameObject* soundRoot =
        PopupRoot(canvas, "SoundSettings", {900, 520}, soundCard, soundBackdrop);
    Label(Element("Title", soundCard, {0.5f, 1}, {0, -80}, {800, 90}), "Text", "sound_title", 56,
          kPanelInk);
    // The SoundPanel sits on the settings card, while the PopupPanel that opens and closes it goes
    // on the root around the card.
    p.soundPanel = soundCard->AddComponent<Template::SoundPanel>();
    platform::Slider* soundSlider = nullptr;
    platform::Slider* musicSlider = nullptr;
    platform::Toggle* soundMute = nullptr;
    platform::Toggle* musicMute = nullptr;
    // With centres 130 apart and rows 110 high, a gap of 20 stays between the two rows.
    VolumeRow(soundCard, "SoundRow", "sound_effects", 60, soundSlider, soundMute);
    VolumeRow(soundCard, "MusicRow", "sound_music", -70, musicSlider, musicMute);
    // Each slider must be paired with the toggle of its own row, or muting one kind of sound would
    // act on the other.
    p.soundPanel->SoundSlider = soundSlider;
    p.soundPanel->MusicSlider = musicSlider;
    p.soundPanel->SoundToogle = soundMute;
    p.soundPanel->MusicToogle = musicMute;
    platform::Button* close = MakeButton(soundCard, "CloseButton", "sound_close", {0.5f, 0},
                                         {0, 90}, {360, 96}, kButtonBlue);
    p.soundPopup = soundRoot->AddComponent<Template::PopupPanel>();
    p.soundPopup->Back = close;
    p.soundPopup->Fade = soundBackdrop;
    p.soundPopup->InnerPanel = soundCard;

    // The click handlers hold a Ref and test it on each click, so a press with no popup behind it
    // does nothing.
    platform::Ref<Template::PopupPanel> soundPopup = p.soundPopup;
    // There is no check for open panels here, unlike on the pause button: this button lies on the
    // pause card, so it is pressed while that panel is up.
    p.sound->onClick.Subscribe([soundPopup] {
        if (soundPopup) soundPopup->OpenPanel();
    });
    platform::Ref<Template::PausePopup> popup = p.popup;
    pauseButton->onClick.Subscribe([popup] {
        // An ad, the consent dialog or an offer window has the screen; a panel is up.
        if (AdOverlay::CoversTheGame()) return;
        if (!popup || Template::DefaultPanel::OpenPanelCount() > 0) return;
        popup->OpenPanel();
    });
    // Comes last, so the controller wakes with its back button set and the pause handler already
    // subscribed to that button.
    controllerObj->SetActive(true);
    return p;
}

}  // namespace content
