/*
 * Coordinates the game scene: it starts the scene's parts, keeps the current mode and mutes the
 * game while an interstitial window is on screen. Awake puts back volumes left over from an
 * unfinished mute, OnEnable subscribes to the window event, and Start then loads the drone data,
 * initialises the parts and announces play. Mode changes go through SetGameMode, which stores the
 * mode and raises OnChangeGameMode; modal windows raise the event alone. The window handlers share
 * IsInterstitional, the two saved volumes and LastMode, so a show and its matching hide must both
 * pass through them.
 */
#include "game/ContentManager.h"

#include "game/ChangeAction.h"
#include "game/UIController.h"
#include "game/drone/DronData.h"
#include "game/flight/BaseController.h"
#include "game/flight/JetView.h"
#include "game/garage/ColorlPanel.h"
#include "game/garage/NotificationController.h"
#include "game/garage/UIStatsController.h"
#include "game/minimap/MiniMap.h"
#include "game/missions/MissionController.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/PassengersPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/device/Screen.h"
#include "platform/prefs/Prefs.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "template/sound/Music.h"
#include "template/sound/Sound.h"

namespace Dron {

using GameDev::InterstitialManager::InterstitialEventManager;

namespace {

void DisableSource(platform::AudioSource* source) {
    if (source) source->enabled(false);
}

void EnableAndPlay(platform::AudioSource* source) {
    if (!source) return;
    source->enabled(true);
    source->Play();
}

}  // namespace

// Runs before Start reads the volumes, so Start records the player's restored values and not a
// leftover mute.
void ContentManager::Awake() {
    RestoreVolumesBeforeWindow();
}

void ContentManager::OnEnable() {
    // What is on screen, not what was asked for: a request that shows nothing must not mute.
    InterstitialEventManager::onInterstitialWindowShown.Subscribe(
        this, &ContentManager::OnShowInterstitial);
}

void ContentManager::Start() {
    platform::Application::targetFrameRate(30);
    platform::Screen::sleepTimeout(platform::SleepTimeout::NeverSleep);
    DisableSource(ToEnable.get());
    DisableSource(SndHelix.get());
    // A window opened before this start has already muted the volumes and recorded the
    // player's; reading them now would record the mute instead.
    if (!IsInterstitional) {
        SoundValue = Template::Sound::GlobalVolume();
        MusicValue = Template::Music::GlobalVolume();
    }
    // Set without an event so that GameMode() is not null while the parts below initialise; the
    // announcement waits for the end of Start.
    gameMode = std::make_shared<ModeGame>();

    ColorlPanel* colorPanel = UIStats ? UIStats->colorPanel.get() : nullptr;
    if (colorPanel) {
        colorPanel->OnSelectColor.Subscribe(this, &ContentManager::HandleSelectColor);
        colorPanel->OnApplyColor.Subscribe(this, &ContentManager::HandleApplyColor);
    }
    if (missionController)
        missionController->OnModal.Subscribe(this, &ContentManager::HandleModalChange);

    // Loaded ahead of the Init calls, so a part that reads the drone data while initialising finds
    // it filled.
    if (auto* data = IDronData()) data->LoadData();

    if (JView) JView->Init(this);
    if (missionController) missionController->Init(this);
    if (colorPanel) colorPanel->Init(this);
    if (UIController) UIController->Init(this);
    if (UIStats) UIStats->Init(this);
    if (MiniMap) MiniMap->Init(this);
    if (NotifyController) NotifyController->Init(this);

    // The position in the list is the ControlNames value, so an empty slot is skipped but still
    // counts. With UsingControl at OnScreenPad (0), slot 0 gets the drone view and slot 1 is
    // disabled.
    for (std::size_t i = 0; i < ControllersList.size(); ++i) {
        BaseController* c = ControllersList[i].get();
        if (!c) continue;
        if (static_cast<int>(i) == static_cast<int>(UsingControl))
            c->InitController(JView.get());
        else
            c->DisableController();
    }

    if (passController) passController->Init(PassPool.get(), this);
    // Announced last, so listeners that subscribed during the steps above receive it.
    SetGameMode(std::make_shared<ModeGame>());
}

void ContentManager::OnDisable() {
    InterstitialEventManager::onInterstitialWindowShown.Unsubscribe(
        this, &ContentManager::OnShowInterstitial);
    // Checked first so that the store is written and saved only while the flag is still true.
    if (IsFirstRun()) IsFirstRun(false);
}

void ContentManager::OnShowInterstitial(GameDev::InterstitialManager::InterstitialWindow*,
                                        bool isShow) {
    if (isShow)
        StartInterstitional();
    else
        EndInterstitional();
}

void ContentManager::StartInterstitional() {
    // A second show without a hide must stop here. With sound at 0.7 the first call records 0.7
    // and mutes; a repeat would record 0 and lose the player's value.
    if (IsInterstitional) return;
    IsInterstitional = true;
    SoundValue = Template::Sound::GlobalVolume();
    MusicValue = Template::Music::GlobalVolume();
    // The mute below is stored; the player's values go to the store first, so that a kill while
    // the window is open cannot leave the game silent for good.
    platform::Prefs::SetFloat(SOUND_VOLUME_BEFORE_WINDOW, SoundValue);
    platform::Prefs::SetFloat(MUSIC_VOLUME_BEFORE_WINDOW, MusicValue);
    platform::Prefs::Save();
    Template::Sound::GlobalVolume(0);
    Template::Music::GlobalVolume(0);
    SelectMode(true);
}

void ContentManager::EndInterstitional() {
    if (!IsInterstitional) return;
    IsInterstitional = false;
    Template::Sound::GlobalVolume(SoundValue);
    Template::Music::GlobalVolume(MusicValue);
    // The keys exist only while a mute is pending. They go after the volumes are back, otherwise
    // the next Awake would apply these old values over a later choice by the player.
    platform::Prefs::DeleteKey(SOUND_VOLUME_BEFORE_WINDOW);
    platform::Prefs::DeleteKey(MUSIC_VOLUME_BEFORE_WINDOW);
    platform::Prefs::Save();
    EnableAndPlay(ToEnable.get());
    EnableAndPlay(SndHelix.get());
    if (passController) passController->SetActive();
    SelectMode(false);
}

void ContentManager::SelectMode(bool isOn) {
    platform::Debug::Log(ModeClassName(gameMode));
    // Only play and garage are interrupted. In another mode LastMode stays untouched, and the hide
    // below does nothing because the current mode is not ModeADS.
    if (isOn && (IsMode<ModeGame>(gameMode) || IsMode<ModeGarage>(gameMode))) {
        LastMode = gameMode;
        SetGameMode(std::make_shared<ModeADS>());
    } else if (!isOn && IsMode<ModeADS>(gameMode)) {
        SetGameMode(LastMode);
        LastMode.reset();
    }
}

// Returns true if at least one volume was restored. Each key is checked separately, so a store
// holding just one of them leaves the other volume alone.
bool ContentManager::RestoreVolumesBeforeWindow() {
    using platform::Prefs;
    const bool hasSound = Prefs::HasKey(SOUND_VOLUME_BEFORE_WINDOW);
    const bool hasMusic = Prefs::HasKey(MUSIC_VOLUME_BEFORE_WINDOW);
    if (!hasSound && !hasMusic) return false;
    if (hasSound)
        Template::Sound::GlobalVolume(
            Prefs::GetFloat(SOUND_VOLUME_BEFORE_WINDOW, Template::Sound::GlobalVolume()));
    if (hasMusic)
        Template::Music::GlobalVolume(
            Prefs::GetFloat(MUSIC_VOLUME_BEFORE_WINDOW, Template::Music::GlobalVolume()));
    Prefs::DeleteKey(SOUND_VOLUME_BEFORE_WINDOW);
    Prefs::DeleteKey(MUSIC_VOLUME_BEFORE_WINDOW);
    Prefs::Save();
    platform::Debug::Log("Volumes restored after an offer window that never closed");
    return true;
}

IPassengersController* ContentManager::PassController() const {
    return passController.get();
}
IMissionController* ContentManager::MissionController() const {
    return missionController.get();
}
DronData::IDronData* ContentManager::IDronData() const {
    return JView ? JView->dronData.get() : nullptr;
}

BaseController* ContentManager::Controller() const {
    // The cast turns a negative value into a very large index, so the single comparison below
    // covers both ends. Keyboard (1) with a one-entry list gives null.
    auto index = static_cast<std::size_t>(UsingControl);
    if (index >= ControllersList.size()) return nullptr;
    return ControllersList[index].get();
}

void ContentManager::SetGameMode(ModePtr mode) {
    // Stored before the event, so a listener that calls GameMode() already sees the new mode. The
    // copy here leaves the parameter free to be moved into the arguments.
    gameMode = mode;
    OnChangeGameMode.Invoke(this, ChangeGameModeArgs(std::move(mode)));
}

void ContentManager::SetModeGarage() {
    SetGameMode(std::make_shared<ModeGarage>());
    ChangeAction::ChangeModeGarageHandler.Invoke();
}

void ContentManager::SetModeGame() {
    if (JView) JView->ResetColor();
    SetGameMode(std::make_shared<ModeGame>());
    ChangeAction::ChangeModeGameHandler.Invoke();
}

void ContentManager::HandleSelectColor(const void*, const SelectColorArgs& e) {
    if (JView) JView->PreviewColor(e.color);
}

void ContentManager::HandleApplyColor(const void*, const SelectColorArgs& e) {
    if (JView) JView->ChangeColor(e.color);
}

void ContentManager::HandleModalChange(const void*, const ModalShowArgs& e) {
    ModePtr announced = e.isShow ? ModePtr(std::make_shared<ModeModalWindow>())
                                 : ModePtr(std::make_shared<ModeGame>());
    // Bypasses SetGameMode, so gameMode keeps the mode beneath the modal window and SelectMode
    // still tests that one.
    OnChangeGameMode.Invoke(this, ChangeGameModeArgs(announced));
}

// Reads the store only while the cache is empty. Just the value 1 counts as true, and the default
// decides for a missing key: IsFirstRun passes 1 and starts true, IsTutorialDone passes 0 and
// starts false.
static bool ReadFlag(std::optional<bool>& cache, const char* key, int defaultValue) {
    if (!cache) cache = platform::Prefs::GetInt(key, defaultValue) == 1;
    return *cache;
}

static void WriteFlag(std::optional<bool>& cache, const char* key, bool value) {
    // The cache changes together with the store, since ReadFlag would otherwise keep returning the
    // earlier value.
    cache = value;
    platform::Prefs::SetInt(key, value ? 1 : 0);
    platform::Prefs::Save();
}

bool ContentManager::IsFirstRun() {
    return ReadFlag(isFirstRun, "IsFirstRun", 1);
}
void ContentManager::IsFirstRun(bool value) {
    WriteFlag(isFirstRun, "IsFirstRun", value);
}
bool ContentManager::IsTutorialDone() {
    return ReadFlag(isTutorialDone, "IsTutorialDone", 0);
}
void ContentManager::IsTutorialDone(bool value) {
    WriteFlag(isTutorialDone, "IsTutorialDone", value);
}
// Stored values stay as they are; the next read of each flag fetches them again.
void ContentManager::ResetFlagCache() {
    isFirstRun.reset();
    isTutorialDone.reset();
}

}  // namespace Dron
