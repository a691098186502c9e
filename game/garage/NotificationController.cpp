/*
 * Works out whether the player can afford an upgrade and mirrors the answer in the badge and the
 * garage button's Glow flag. Init subscribes to the manager's mode event and the data's coin
 * event; a coin change tagged FinishQuester leads to ChekForUpdate, which asks CheckMoney. After
 * Init the data is reached through Data(), which tests whether a component has been destroyed.
 */
#include "game/garage/NotificationController.h"

#include <algorithm>
#include <climits>

#include "game/core/ContentManager.h"
#include "game/drone/DronStats.h"
#include "game/drone/IDronData.h"
#include "game/drone/Questers.h"
#include "game/drone/UpgradePrices.h"
#include "platform/render/Animator.h"

namespace Dron {

void NotificationController::Init(ContentManager* cm) {
    // Has to run before CM and data_ are replaced, since it uses them to find the old event
    // sources.
    Unsubscribe();
    CM = cm;
    data_ = cm ? cm->IDronData() : nullptr;
    dataRef_ = dynamic_cast<platform::Component*>(data_);
    // Records which case applies: later an empty dataRef_ means "destroyed" if the data was a
    // component, and means nothing if it never was one.
    dataIsComponent_ = dataRef_.get() != nullptr;
    if (cm)
        modeToken_ =
            cm->OnChangeGameMode.Subscribe(this, &NotificationController::HandleModeChange);
    if (data_)
        coinsToken_ = data_->IStats().OnCoinsSumChanged().Subscribe(
            this, &NotificationController::HandleCoinsChanged);
    if (!ContentManager::IsFirstRun()) ChekForUpdate();
}

bool NotificationController::CheckMoney() const {
    using DronData::UpgradePrices;
    DronData::IDronData* data = Data();
    if (!data) return false;
    if (UpgradePrices::IsMaxSpeed() && UpgradePrices::IsMaxComfort() &&
        UpgradePrices::IsMaxCapacity())
        return false;
    // An upgrade at its top level keeps a stored price, but there is nothing left to buy with
    // it: counting it would make the button glow for a purchase the garage does not offer.
    const auto stats = data->IStats().GetStats();
    const int top = DronData::DronStats::maxValue;
    // INT_MAX stands for "nothing left to buy". With speed at the top, capacity costing 30 and
    // comfort 50, the result is 30, and a balance of exactly 30 is enough.
    int cheapest = INT_MAX;
    if (!UpgradePrices::IsMaxSpeed() && data->IPhysics().GetPhysics().MaxVelocity() < top)
        cheapest = std::min(cheapest, UpgradePrices::SpeedUpgrade());
    if (!UpgradePrices::IsMaxCapacity() && stats.Capacity() < top)
        cheapest = std::min(cheapest, UpgradePrices::CapacityUpgrade());
    if (!UpgradePrices::IsMaxComfort() && stats.Comfort() < top)
        cheapest = std::min(cheapest, UpgradePrices::ComfortUpgrade());
    return cheapest != INT_MAX && data->IStats().GetCoins().Coins() >= cheapest;
}

void NotificationController::ChekForUpdate() {
    const bool affordable = CheckMoney();
    if (Upgrade) Upgrade->enabled(affordable);
    if (GarageButton) GarageButton->SetBool("Glow", affordable);
}

void NotificationController::HandleCoinsChanged(const void*,
                                                const DronData::CoinsSumChangedArgs& e) {
    // Coin changes with another quester, such as an upgrade purchase, do not trigger a new check.
    if (DronData::IsQuester<DronData::FinishQuester>(e.Quester())) ChekForUpdate();
}

void NotificationController::HandleModeChange(const void*, const ChangeGameModeArgs& e) {
    // Clears the glow only; the badge keeps its state until the next ChekForUpdate.
    if (IsMode<ModeGarage>(e.GameMode()) && GarageButton && GarageButton->enabled())
        GarageButton->SetBool("Glow", false);
}

void NotificationController::OnDestroy() {
    Unsubscribe();
}

DronData::IDronData* NotificationController::Data() const {
    // Data that is not a component has no alive check, so the raw pointer alone decides.
    if (!data_ || (dataIsComponent_ && !dataRef_)) return nullptr;
    return data_;
}

void NotificationController::Unsubscribe() {
    if (CM) CM->OnChangeGameMode.Unsubscribe(modeToken_);
    if (DronData::IDronData* data = Data())
        data->IStats().OnCoinsSumChanged().Unsubscribe(coinsToken_);
    modeToken_ = coinsToken_ = 0;
}

}  // namespace Dron
