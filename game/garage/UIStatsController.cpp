/*
 * Keeps local copies of the stats, physics and balance, and draws them on the game or garage
 * screen. Init fills the copies and subscribes; afterwards they change only in the event handlers,
 * which then redraw the current mode, except after a refused coin change. A purchase takes two
 * steps: an upgrade button requests a negative coin change tagged with a quester, and
 * HandleCoinsChanged uses that tag to raise the matching price and level, save and log.
 */
#include "game/garage/UIStatsController.h"

#include <memory>
#include <string>

#include "game/core/ContentManager.h"
#include "game/core/StaticData.h"
#include "game/drone/DronStats.h"
#include "game/drone/IDronData.h"
#include "game/drone/Questers.h"
#include "game/drone/UpgradePrices.h"
#include "game/garage/ColorlPanel.h"
#include "game/passengers/IPassengersController.h"
#include "platform/base/Color.h"
#include "platform/base/NumberText.h"
#include "platform/core/GameObject.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/config/RovaConfigRecords.h"

namespace Dron {

namespace {

// The colour panel may not offer a visual reset; then there is nothing to reset.
template <typename Panel>
void ResetPanelVisuals(Panel* panel) {
    // Decided at compile time: the call is compiled only if Panel has this member. That is why
    // this is a template, as a missing member in a plain function would be a compile error.
    if constexpr (requires { panel->ResetPanelVisuals(); }) panel->ResetPanelVisuals();
}

// Accepts null, so callers can pass a reference's get() without checking it.
void SetText(platform::Text* text, const std::string& value) {
    if (text) text->text(value);
}

void SetSlider(platform::Slider* slider, int level) {
    if (slider) slider->value(static_cast<float>(level));
}

}  // namespace

void UIStatsController::Init(ContentManager* cm) {
    // A second start must not leave the first subscriptions behind.
    Unsubscribe();
    // Replaced only after Unsubscribe, which reaches the old event sources through these same
    // fields.
    CM = cm;
    cmRef_ = cm;
    Passengers = cm ? cm->PassController() : nullptr;
    passRef_ = dynamic_cast<platform::Component*>(Passengers);
    // Fixes at Init whether the controller is a component. PassAlive needs this to tell a
    // destroyed component from an object that never had an alive check.
    passIsComponent_ = passRef_.get() != nullptr;
    data_ = cm ? cm->IDronData() : nullptr;
    dataRef_ = dynamic_cast<platform::Component*>(data_);
    dataIsComponent_ = dataRef_.get() != nullptr;

    if (DeviceStaticData::IsX()) SetXInterface();

    if (cm) modeToken_ = cm->OnChangeGameMode.Subscribe(this, &UIStatsController::HandleModeChange);
    if (Passengers) {
        spawnToken_ =
            Passengers->OnPassengerSpawn.Subscribe(this, &UIStatsController::HandlePassengerSpawn);
        takenToken_ =
            Passengers->OnPassengerTaken.Subscribe(this, &UIStatsController::HandlePassengerTaken);
    }
    if (data_) {
        DronData::IDronStats& stats = data_->IStats();
        DronData::IDronPhysics& physics = data_->IPhysics();
        statsToken_ =
            stats.OnDronStatsChanged().Subscribe(this, &UIStatsController::HandleStatsChanged);
        physicsToken_ =
            physics.OnDronPhysicsChange().Subscribe(this, &UIStatsController::HandlePhysicsChanged);
        coinsToken_ =
            stats.OnCoinsSumChanged().Subscribe(this, &UIStatsController::HandleCoinsChanged);
        unableToken_ = stats.OnUnableCoinSumChange().Subscribe(
            this, &UIStatsController::HandleUnableCoinsChange);

        // The events report later changes, so the starting values are read here; without this the
        // screens would show the header's defaults until the first event.
        DronStats = stats.GetStats();
        CoinSum = stats.GetCoins().Coins();
        DronPhisics = physics.GetPhysics();
    }

    SndUpgade = Template::Sound::Get("Upgrade");

    RovaConfigsParser::RovaBuildParams build;
    // Placed last so that a coin event raised by the grant finds the handlers subscribed and the
    // starting balance already copied.
    if (build.unlock() || build.build_type() == "screenshot") CoinTest();
}

void UIStatsController::UpgradeSpeed() {
    // At the top level the purchase would take the coins and raise nothing.
    if (!DataAlive() || DronPhisics.MaxVelocity() >= DronData::DronStats::maxValue) return;
    // Only asks for the payment: a price of 50 is sent as -50. Price and level rise in
    // HandleCoinsChanged, when the coin event returns with this quester.
    data_->IStats().ChangeCoinsFor(-DronData::UpgradePrices::SpeedUpgrade(),
                                   std::make_shared<DronData::SpeedDron>());
}

void UIStatsController::UpgradeCapacity() {
    if (!DataAlive() || DronStats.Capacity() >= DronData::DronStats::maxValue) return;
    data_->IStats().ChangeCoinsFor(-DronData::UpgradePrices::CapacityUpgrade(),
                                   std::make_shared<DronData::CapacityDron>());
}

void UIStatsController::UpgradeComfort() {
    if (!DataAlive() || DronStats.Comfort() >= DronData::DronStats::maxValue) return;
    data_->IStats().ChangeCoinsFor(-DronData::UpgradePrices::ComfortUpgrade(),
                                   std::make_shared<DronData::ComfortDron>());
}

void UIStatsController::UpdateUI(const ModePtr& mode) {
    if (IsMode<ModeGame>(mode)) {
        SetGameUI();
        // Happens on each refresh in game mode, for example when a passenger spawns, and not just
        // when the mode is entered.
        if (colorPanel) ResetPanelVisuals(colorPanel.get());
    } else if (IsMode<ModeGarage>(mode)) {
        SetGarageUI();
    }
}

void UIStatsController::SetGameUI() {
    SetText(GmCoinText.get(), std::to_string(CoinSum));
    // The count is read live from the controller; once that is gone the label keeps its last text.
    if (PassAlive()) SetText(GmPassengersText.get(), std::to_string(Passengers->TotalAwait()));
}

void UIStatsController::SetGarageUI() {
    SetText(GgStarRating.get(), platform::FloatToString(DronStats.StarRating()));
    SetText(GgCoinText.get(), std::to_string(CoinSum));
    if (DataAlive())
        SetText(GgPassengersText.get(), std::to_string(data_->Achievments().TotalPassengers()));

    SetSlider(GgSpeedSlider.get(), DronPhisics.MaxVelocity());
    SetSlider(GgCapacitySlider.get(), DronStats.Capacity());
    SetSlider(GgComfortSlider.get(), DronStats.Comfort());

    using DronData::UpgradePrices;
    // The level comes from the local copy and the price from UpgradePrices; the setter is passed
    // along for ShowPrice to call at the top level.
    ShowPrice(PriceSpeedText.get(), DronPhisics.MaxVelocity(), UpgradePrices::SpeedUpgrade(),
              &UpgradePrices::SetMaxSpeed);
    ShowPrice(PriceComfortText.get(), DronStats.Comfort(), UpgradePrices::ComfortUpgrade(),
              &UpgradePrices::SetMaxComfort);
    ShowPrice(PriceCapacityText.get(), DronStats.Capacity(), UpgradePrices::CapacityUpgrade(),
              &UpgradePrices::SetMaxCapacity);
}

void UIStatsController::ShowPrice(platform::Text* price, int level, int cost, void (*setMax)()) {
    if (level == DronData::DronStats::maxValue) {
        // Runs before the null check, so the max flag that NotificationController::CheckMoney
        // reads is set even when there is no label.
        setMax();
        if (!price) return;
        price->gameObject().SetActive(false);
        // The button is taken to be the label's parent, so moving the label in the hierarchy
        // changes what gets hidden. ShowPrice never turns either back on.
        if (platform::Transform* button = price->transform().parent())
            button->gameObject().SetActive(false);
    } else {
        // Below the top level, a cost of 120 is shown as "120G".
        SetText(price, std::to_string(cost) + "G");
    }
}

void UIStatsController::HandleModeChange(const void*, const ChangeGameModeArgs& e) {
    // Takes the mode from the event and not from the manager, so it does not matter whether the
    // manager has already stored the new one.
    UpdateUI(e.GameMode());
}

void UIStatsController::HandlePassengerSpawn(const void*, const PassengerSpawnArgs&) {
    RefreshCurrent();
}

void UIStatsController::HandlePassengerTaken(const void*, const PassengerTakenArgs&) {
    RefreshCurrent();
}

void UIStatsController::HandleStatsChanged(const void*, const DronData::DronStatsChangedArgs& e) {
    // Stored before the redraw, because SetGarageUI reads this copy and not the event.
    DronStats = e;
    RefreshCurrent();
}

void UIStatsController::HandlePhysicsChanged(const void*,
                                             const DronData::DronPhysicsChangedArgs& e) {
    DronPhisics = e;
    RefreshCurrent();
}

void UIStatsController::HandleCoinsChanged(const void*, const DronData::CoinsSumChangedArgs& e) {
    // Needs the old balance, so it comes before CoinSum is overwritten: going from 200 to 150
    // gives the scale pulse.
    CoinVisuals(CoinSum, e.Coins());
    CoinSum = e.Coins();
    RefreshCurrent();
    if (!DataAlive()) return;

    using DronData::UpgradePrices;
    const DronData::QuesterPtr& quester = e.Quester();
    std::string type;
    int level = 0;
    if (DronData::IsQuester<DronData::SpeedDron>(quester)) {
        // The price goes up before the level, so a redraw set off by the level change already
        // shows the next step's price.
        UpgradePrices::SpeedPriceUp();
        data_->IPhysics().AddMaxSpeed(1);
        type = "Speed";
        // This copy is refreshed only by HandlePhysicsChanged, so the logged level is the new one
        // when that event arrives within AddMaxSpeed. The capacity and comfort branches depend on
        // HandleStatsChanged in the same way.
        level = DronPhisics.MaxVelocity();
    } else if (DronData::IsQuester<DronData::CapacityDron>(quester)) {
        UpgradePrices::CapacityPriceUp();
        data_->IStats().AddCapacity(1);
        type = "Capacity";
        level = DronStats.Capacity();
    } else if (DronData::IsQuester<DronData::ComfortDron>(quester)) {
        UpgradePrices::ComfortPriceUp();
        data_->IStats().AddComfort(1);
        type = "Comfort";
        level = DronStats.Comfort();
    } else {
        // Coins from other sources, such as CoinTest, end here with the balance redrawn but no
        // sound, save or analytics event.
        return;
    }

    if (SndUpgade) SndUpgade->PlayOneShot();
    // Saved once both the price and the level have been raised, so the two are stored in step.
    data_->SaveData();

    Tallivo::EventData info{{"upgradeType", type}, {"upgradeLevel", std::to_string(level)}};
    Tallivo::EventManager::LogEvent("Upgrade.Complete", std::move(info));
}

void UIStatsController::HandleUnableCoinsChange(const void*,
                                                const DronData::CoinsSumChangedArgs& e) {
    // When the reported balance equals the shown one, CoinVisuals picks the red flash. No redraw
    // follows, so the label's text stays as it is.
    CoinVisuals(CoinSum, e.Coins());
    CoinSum = e.Coins();
}

void UIStatsController::CoinVisuals(int cOld, int cNew) {
    // One effect at a time. A flash started halfway through another would read a half-red colour
    // as its starting point and return to that instead of the normal colour.
    if (CoinTween.IsActive()) return;
    if (!GgCoinText) return;
    // Captured by value and tested on each step, so a label destroyed during the effect is
    // skipped.
    platform::Ref<platform::Text> text = GgCoinText;
    if (cOld != cNew) {
        CoinTween = platform::Tween::To(platform::Vector3{1, 1, 1}, platform::Vector3{1, 1.2f, 1},
                                        CoinScaleTime, [text](const platform::Vector3& s) {
                                            if (text) text->transform().localScale(s);
                                        });
    } else {
        platform::Color from = text->color();
        CoinTween = platform::Tween::To(0.0f, 1.0f, CoinRefuseTime, [text, from](float t) {
            if (text) text->color(platform::Color::Lerp(from, platform::Color::red(), t));
        });
    }
    // Two ping-pong loops run out and back, ending at the starting scale or colour: 0.5 seconds
    // for the pulse, 0.4 for the flash. The target is what lets Tween::Kill(this) in OnDestroy
    // find the effect.
    CoinTween.SetLoops(2, platform::LoopType::PingPong).SetTarget(this);
}

void UIStatsController::CoinTest() {
    // Tagged NoQuester so that HandleCoinsChanged updates the balance without treating the grant
    // as an upgrade.
    if (DataAlive()) data_->IStats().ChangeCoinsFor(10000, std::make_shared<DronData::NoQuester>());
}

void UIStatsController::SetXInterface() {
    if (positionGame) positionGame->localPosition(StartGmIPhoneX);
    if (positionGarage) positionGarage->localPosition(StartGgIPhoneX);
    if (J1) J1->localScale(ScaleGmIPhoneX);
    if (J2) J2->localScale(ScaleGmIPhoneX);
}

void UIStatsController::ColorPanel(ColorlPanel* value) {
    colorPanel = value;
}

void UIStatsController::OnDestroy() {
    platform::Tween::Kill(this);
    Unsubscribe();
}

ModePtr UIStatsController::CurrentMode() const {
    // The alive check comes first, so CM is not dereferenced before Init or after the manager is
    // destroyed.
    return cmRef_ ? CM->GameMode() : nullptr;
}

void UIStatsController::RefreshCurrent() {
    UpdateUI(CurrentMode());
}

bool UIStatsController::PassAlive() const {
    // For a component the reference decides; for any other object a non-null pointer is all there
    // is to test.
    return Passengers && (passIsComponent_ ? static_cast<bool>(passRef_) : true);
}

bool UIStatsController::DataAlive() const {
    return data_ && (dataIsComponent_ ? static_cast<bool>(dataRef_) : true);
}

void UIStatsController::Unsubscribe() {
    // Each source is tested separately, so one that was destroyed does not stop the others from
    // being unsubscribed.
    if (cmRef_ && CM) CM->OnChangeGameMode.Unsubscribe(modeToken_);
    if (PassAlive()) {
        Passengers->OnPassengerSpawn.Unsubscribe(spawnToken_);
        Passengers->OnPassengerTaken.Unsubscribe(takenToken_);
    }
    if (DataAlive()) {
        DronData::IDronStats& stats = data_->IStats();
        stats.OnDronStatsChanged().Unsubscribe(statsToken_);
        data_->IPhysics().OnDronPhysicsChange().Unsubscribe(physicsToken_);
        stats.OnCoinsSumChanged().Unsubscribe(coinsToken_);
        stats.OnUnableCoinSumChange().Unsubscribe(unableToken_);
    }
    // Cleared even for sources that were gone, so a later call, from Init or OnDestroy, does not
    // hand back old tokens.
    modeToken_ = spawnToken_ = takenToken_ = statsToken_ = physicsToken_ = coinsToken_ =
        unableToken_ = 0;
}

}  // namespace Dron
