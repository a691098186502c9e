#pragma once
// The game scene's hub: holds the scene's gameplay and screen parts, loads the drone's data,
// starts the parts in a fixed order and announces what the player is doing (the mode).
#include <optional>
#include <vector>

#include "game/Modes.h"
#include "game/drone/DronEvents.h"
#include "game/missions/IMissionController.h"
#include "game/passengers/IPassengersController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace DronData {
class IDronData;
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

class ContentManager : public platform::Component {
  public:
    enum class ControlNames { OnScreenPad = 0, Keyboard = 1 };

    // Runs the start sequence of the game scene.
    void Start() override;
    // Clears the first-run flag if nothing has done so yet.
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
    float SoundValue = 1;
    float MusicValue = 1;
    bool IsInterstitional = false;
    ModePtr LastMode;
    ModePtr gameMode;

    static inline std::optional<bool> isFirstRun;
    static inline std::optional<bool> isTutorialDone;
};

}  // namespace Dron
