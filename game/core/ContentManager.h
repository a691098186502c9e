#pragma once
// The game scene's hub: holds the scene's gameplay and screen parts, loads the drone's data,
// starts the parts in a fixed order and announces what the player is doing (the mode).
// Declared below the features so that they can reach the hub; defined in game/ContentManager.cpp,
// above them, because starting the parts needs their full types.
#include <optional>
#include <vector>

#include "game/core/Modes.h"
#include "game/core/SenderEvent.h"
#include "platform/base/ClassState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace DronData {
class IDronData;
}
namespace GameDev::InterstitialManager {
class InterstitialWindow;
}
namespace platform {
class AudioSource;
}

namespace Dron {

class JetView;
class UIStatsController;
class UIController;
class PassengersController;
class PassengersPool;
class MissionController;
class NotificationController;
class MiniMap;
class BaseController;
class SelectColorArgs;
class IPassengersController;
class IMissionController;

class ContentManager : public platform::Component {
  public:
    enum class ControlNames { OnScreenPad = 0, Keyboard = 1 };

    // Settings keys holding the player's volumes while an offer window has them muted; present
    // only between the mute and the restore, so a launch that finds them knows the restore was
    // never reached.
    static inline const char* const SOUND_VOLUME_BEFORE_WINDOW = "sound_volume_before_window";
    static inline const char* const MUSIC_VOLUME_BEFORE_WINDOW = "music_volume_before_window";

    // Gives the stored volumes back from the keys above if a muted window was never closed.
    void Awake() override;
    // Starts listening to offer windows.
    void OnEnable() override;
    // Runs the start sequence of the game scene.
    void Start() override;
    // Stops listening to offer windows; clears the first-run flag if nothing has done so yet.
    void OnDisable() override;

    IPassengersController* PassController() const;
    IMissionController* MissionController() const;
    DronData::IDronData* IDronData() const;
    // The selected input controller, or null when the list has no such entry.
    BaseController* Controller() const;
    const ModePtr& GameMode() const { return gameMode; }
    void GameMode(ModePtr mode) { gameMode = std::move(mode); }
    // Makes mode current and announces it.
    void SetGameMode(ModePtr mode);
    // Bound to the garage button.
    void SetModeGarage();
    // Bound to the play button: drops a colour preview, then announces play.
    void SetModeGame();

    void HandleSelectColor(const void* sender, const SelectColorArgs& e);
    void HandleApplyColor(const void* sender, const SelectColorArgs& e);
    // Announces a modal window (or play again) without changing the current mode.
    void HandleModalChange(const void* sender, const ModalShowArgs& e);

    // Handler of the offer-window hub's shown signal (a window a controller put on screen or
    // took off): shown starts, taken off ends the window; window is unused.
    void OnShowInterstitial(GameDev::InterstitialManager::InterstitialWindow* window, bool isShow);
    // Mutes sound and music (recording the player's volumes) and pauses play; ignored while a
    // window is already on screen.
    void StartInterstitional();
    // Restores the volumes, starts the scene's two audio sources, activates the passengers and
    // resumes play; ignored without a window on screen.
    void EndInterstitional();
    // Logs the current mode; isOn: game or garage -> ModeADS (remembered in LastMode); off:
    // ModeADS -> LastMode. Every other mode is left alone.
    void SelectMode(bool isOn);
    // Restores the stored volumes from the recovery keys and deletes them; false when there were
    // none. Safe to call from any scene before its sounds read the volumes.
    static bool RestoreVolumesBeforeWindow();

    // Persistent flags, read once per process and cached.
    static bool IsFirstRun();
    static void IsFirstRun(bool value);
    static bool IsTutorialDone();
    static void IsTutorialDone(bool value);
    // Forgets the cached flags (in-process tests).
    static void ResetFlagCache();

    DronData::SenderEvent<ChangeGameModeArgs> OnChangeGameMode;
    platform::Ref<JetView> JView;
    platform::Ref<UIStatsController> UIStats;
    platform::Ref<Dron::UIController> UIController;
    platform::Ref<PassengersController> passController;
    platform::Ref<PassengersPool> PassPool;
    platform::Ref<Dron::MissionController> missionController;
    platform::Ref<Dron::NotificationController> NotifyController;
    platform::Ref<Dron::MiniMap> MiniMap;
    std::vector<platform::Ref<BaseController>> ControllersList;
    ControlNames UsingControl = ControlNames::OnScreenPad;
    // The scene's looping ambience and the rotor sound: silent from the start until the first
    // offer window closes. Either may be unset.
    platform::Ref<platform::AudioSource> ToEnable;
    platform::Ref<platform::AudioSource> SndHelix;
    // The global sound and music volumes recorded before a mute.
    float SoundValue = 1;
    float MusicValue = 1;
    // An offer window is on screen.
    bool IsInterstitional = false;
    // The mode to return to when the window closes; none otherwise.
    ModePtr LastMode;
    ModePtr gameMode;

    static inline std::optional<bool> isFirstRun;
    static inline std::optional<bool> isTutorialDone;

  private:
    // Kept in this header, so they register their reset wherever the header is used.
    static inline const bool registered_ = platform::ClassState::Register("ContentManager", [] {
        isFirstRun.reset();
        isTutorialDone.reset();
    });
};

}  // namespace Dron
