#pragma once
// The upgrade notification: the garage button glows, and its badge shows, when a delivery
// leaves the player able to afford an upgrade; entering the garage stops the glow.
#include "game/core/Modes.h"
#include "game/drone/DronEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}
namespace DronData {
class IDronData;
}

namespace Dron {

class ContentManager;

class NotificationController : public platform::Component {
  public:
    // Called by the content manager at the start of the game scene; checks at once unless this
    // is the first run.
    void Init(ContentManager* cm);
    // True when the balance pays for the cheapest upgrade that still has a step to sell.
    bool CheckMoney() const;
    // Shows or hides the badge and the glow by CheckMoney().
    void ChekForUpdate();
    // Drops the subscriptions made by Init.
    void OnDestroy() override;

    void HandleModeChange(const void* sender, const ChangeGameModeArgs& e);
    void HandleCoinsChanged(const void* sender, const DronData::CoinsSumChangedArgs& e);

    platform::Ref<platform::Animator> GarageButton;
    platform::Ref<platform::Behaviour> Upgrade;
    platform::Ref<ContentManager> CM;

  private:
    DronData::IDronData* Data() const;
    void Unsubscribe();
    platform::EventToken modeToken_ = 0, coinsToken_ = 0;
    // The data whose event was subscribed, with an alive check when it is a component.
    DronData::IDronData* data_ = nullptr;
    platform::Ref<platform::Component> dataRef_;
    bool dataIsComponent_ = false;
};

}  // namespace Dron
