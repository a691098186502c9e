#pragma once
// The stats and upgrades screen: the balance and waiting groups on the game screen; the balance,
// rating, delivered passengers, the three levels and their prices in the garage, where it sells
// the speed, capacity and comfort upgrades. It owns the garage's colour panel.
#include "game/core/Modes.h"
#include "game/drone/DronEvents.h"
#include "game/passengers/PassengerEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "template/sound/Sound.h"

namespace DronData {
class IDronData;
}

namespace Dron {

class ContentManager;
class ColorlPanel;
class IPassengersController;

class UIStatsController : public platform::Component {
  public:
    // Seconds of one half of each balance effect.
    static constexpr float CoinScaleTime = 0.25f;
    static constexpr float CoinRefuseTime = 0.2f;

    // Called by the content manager at the start of the game scene.
    void Init(ContentManager* cm);
    // Bound to the three upgrade buttons: a coin change tagged with the upgrade's quester.
    void UpgradeSpeed();
    void UpgradeCapacity();
    void UpgradeComfort();

    // Refreshes the screen of this mode (game or garage); other modes change nothing.
    void UpdateUI(const ModePtr& mode);
    void SetGameUI();
    void SetGarageUI();
    // Scale pulse when the balance changed, red flash when it did not (a refused purchase);
    // nothing while the previous effect still runs.
    void CoinVisuals(int cOld, int cNew);
    // Grants 10000 coins (test and screenshot builds).
    void CoinTest();
    // Layout of screens at least twice as wide as high.
    void SetXInterface();

    void HandleModeChange(const void* sender, const ChangeGameModeArgs& e);
    void HandlePassengerSpawn(const void* sender, const PassengerSpawnArgs& e);
    void HandlePassengerTaken(const void* sender, const PassengerTakenArgs& e);
    void HandleStatsChanged(const void* sender, const DronData::DronStatsChangedArgs& e);
    void HandlePhysicsChanged(const void* sender, const DronData::DronPhysicsChangedArgs& e);
    void HandleCoinsChanged(const void* sender, const DronData::CoinsSumChangedArgs& e);
    void HandleUnableCoinsChange(const void* sender, const DronData::CoinsSumChangedArgs& e);

    ColorlPanel* ColorPanel() const { return colorPanel.get(); }
    void ColorPanel(ColorlPanel* value);

    // Stops the balance effect and drops the subscriptions made by Init.
    void OnDestroy() override;

    platform::Ref<ContentManager> CM;
    IPassengersController* Passengers = nullptr;

    platform::Transform* positionGame = nullptr;
    platform::Transform* J1 = nullptr;
    platform::Transform* J2 = nullptr;
    platform::Vector3 ScaleGmIPhoneX{0.8f, 0.8f, 0};
    platform::Vector3 StartGmIPhoneX{0, -415, 0};
    platform::Vector3 EndGmPosition{0, -500, 0};

    platform::Ref<platform::Text> GmCoinText;
    platform::Ref<platform::Text> GmPassengersText;

    platform::Transform* positionGarage = nullptr;
    platform::Vector3 StartGgIPhoneX{0, -420, 0};
    platform::Vector3 EndGgPosition{0, -470, 0};

    platform::Ref<ColorlPanel> colorPanel;

    platform::Ref<platform::Text> GgCoinText;
    platform::Ref<platform::Text> GgPassengersText;
    platform::Ref<platform::Text> GgStarRating;

    platform::Ref<platform::Slider> GgSpeedSlider;
    platform::Ref<platform::Slider> GgCapacitySlider;
    platform::Ref<platform::Slider> GgComfortSlider;

    platform::Ref<platform::Text> PriceSpeedText;
    platform::Ref<platform::Text> PriceCapacityText;
    platform::Ref<platform::Text> PriceComfortText;

    DronData::DronStatsChangedArgs DronStats{nullptr, 1, 1, 1};
    int CoinSum = 0;
    DronData::DronPhysicsChangedArgs DronPhisics{1};

    platform::TweenHandle CoinTween;
    platform::Ref<Template::Sound> SndUpgade;

  private:
    // The current mode of the content manager, or none before Init.
    ModePtr CurrentMode() const;
    void RefreshCurrent();
    // Shows the price of the next step, or at level 10 sets the max flag and hides the button.
    static void ShowPrice(platform::Text* price, int level, int cost, void (*setMax)());
    void Unsubscribe();
    // The passenger controller and the drone data, when set and not destroyed since Init.
    bool PassAlive() const;
    bool DataAlive() const;

    DronData::IDronData* data_ = nullptr;
    // Alive checks for the objects whose events Init subscribed to.
    platform::Ref<platform::Component> cmRef_;
    platform::Ref<platform::Component> dataRef_;
    platform::Ref<platform::Component> passRef_;
    bool dataIsComponent_ = false;
    bool passIsComponent_ = false;
    platform::EventToken modeToken_ = 0, spawnToken_ = 0, takenToken_ = 0, statsToken_ = 0,
                         physicsToken_ = 0, coinsToken_ = 0, unableToken_ = 0;
};

}  // namespace Dron
