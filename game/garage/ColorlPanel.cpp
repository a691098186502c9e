/*
 * Runs the choice and purchase of a body colour. A toggle turned on leads to SetColor, which
 * announces a preview and sets up the button; ApplyColor then either announces and saves a bought
 * colour or asks the stats to take the price. A purchase is finished in HandleCoinsChanged, when
 * the coin event comes back tagged with this panel. CurrentColor carries the selection between
 * these steps, and the raw Data pointer is checked through DataAlive because the drone data can be
 * destroyed before the panel.
 */
#include "game/garage/ColorlPanel.h"

#include <string>

#include "game/core/ChangeAction.h"
#include "game/core/ContentManager.h"
#include "game/drone/IDronData.h"
#include "game/drone/UpgradePrices.h"
#include "localization/Localization.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "sdk/analytics/EventManager.h"
#include "template/sound/Sound.h"

namespace Dron {

void ColorlPanel::Start() {
    WireToggles();
}

void ColorlPanel::WireToggles() {
    // The content manager may start before the panel does; the wiring is made once.
    if (!toggleTokens_.empty()) return;
    for (std::size_t i = 0; i < Toggles.size(); ++i) {
        platform::Toggle* toggle = Toggles[i].Toggle.get();
        const int index = static_cast<int>(i);
        if (!toggle) {
            // A missing toggle still takes a slot, so that toggleTokens_[i] belongs to Toggles[i]
            // when OnDestroy unsubscribes.
            toggleTokens_.push_back(0);
            continue;
        }
        // The index is captured by value and the panel through a Ref, so a notice that comes after
        // the panel is destroyed does nothing. Turning a toggle off is ignored; the one turned on
        // makes the selection.
        toggleTokens_.push_back(toggle->onValueChanged.Subscribe(
            [self = platform::Ref<ColorlPanel>(this), index](bool on) {
                if (on && self) self->SetColor(index);
            }));
    }
}

void ColorlPanel::Init(ContentManager* cm) {
    // A second start must not leave the first subscriptions behind.
    Unsubscribe();
    CM = cm;
    Data = cm ? cm->IDronData() : nullptr;
    // Data is a plain interface pointer and cannot tell that its object is gone. When the object
    // is also a component, this Ref follows its lifetime for DataAlive.
    dataRef_ = dynamic_cast<platform::Component*>(Data);
    dataIsComponent_ = dataRef_.get() != nullptr;
    if (Data) {
        coinsToken_ =
            Data->IStats().OnCoinsSumChanged().Subscribe(this, &ColorlPanel::HandleCoinsChanged);
        unableToken_ = Data->IStats().OnUnableCoinSumChange().Subscribe(
            this, &ColorlPanel::HandleUnableCoinsChange);
        GarageColors = &Data->GarageColors();
    }
    if (ButtonText) ButtonText->text(Localization::GetText("Apply"));
    // The toggles must be wired before ResetPanelVisuals, which may switch one on and relies on
    // its change notice to reach SetColor.
    WireToggles();
    ResetPanelVisuals();
    for (std::size_t i = 0; i < Toggles.size(); ++i)
        ShowChecker(static_cast<int>(i),
                    GarageColors && i < GarageColors->size() && (*GarageColors)[i].Purchased);
    SndMoney = Template::Sound::Get("Money");
}

void ColorlPanel::SetColor(int index) {
    if (!GarageColors || index < 0 || index >= static_cast<int>(GarageColors->size())) {
        platform::Debug::LogWarning("ColorlPanel: no colour with id " + std::to_string(index));
        return;
    }
    CurrentColor = index;
    DronData::ColorData& entry = (*GarageColors)[static_cast<std::size_t>(index)];
    OnSelectColor.Invoke(this, SelectColorArgs(entry.Color()));
    if (ButtonText)
        ButtonText->text(entry.Purchased
                             ? Localization::GetText("Apply")
                             : std::to_string(DronData::UpgradePrices::ColorUpgrade()) + "G");
    // The colour already on the drone cannot be applied again, so the button stays off for it;
    // another colour enables it, bought or not.
    SetInteractable(index != AppliedId());
}

void ColorlPanel::ApplyColor() {
    DronData::ColorData* entry = Current();
    if (!entry || !DataAlive()) return;
    if (entry->Purchased) {
        OnApplyColor.Invoke(this, SelectColorArgs(entry->Color()));
        // A colour switched back to is the player's choice as much as one bought: it is kept
        // at once, so quitting right after does not bring the old one back.
        if (DataAlive()) Data->SaveData();
        SetInteractable(false);
        Tallivo::EventManager::LogEvent("Color.Applied",
                                        Tallivo::EventData{{"Color", entry->Color()->ColorName()}});
        return;
    }
    // The panel is its own tag: the coin event that follows is recognised by its class. The
    // pointer owns nothing; the event is handled before this call returns.
    DronData::QuesterPtr self(std::shared_ptr<void>(),
                              static_cast<const DronData::IQuester*>(this));
    // Nothing is marked as bought here. The price goes in as a negative change, and
    // HandleCoinsChanged completes the purchase if the coin event is raised.
    Data->IStats().ChangeCoinsFor(-DronData::UpgradePrices::ColorUpgrade(), self);
}

void ColorlPanel::HandleCoinsChanged(const void*, const DronData::CoinsSumChangedArgs& e) {
    // Coin changes from other sources also arrive here; without this test, they would mark the
    // selected colour as bought.
    if (!DronData::IsQuester<ColorlPanel>(e.Quester())) return;
    DronData::ColorData* entry = Current();
    if (!entry) return;
    if (SndMoney) SndMoney->PlayOneShot();
    // Set before SaveData, so that the save includes the purchase.
    entry->Purchased = true;
    OnApplyColor.Invoke(this, SelectColorArgs(entry->Color()));
    ShowChecker(CurrentColor, true);
    SetInteractable(false);
    if (ButtonText) ButtonText->text(Localization::GetText("Apply"));
    if (DataAlive()) Data->SaveData();
    Tallivo::EventManager::LogEvent("Color.Purchased",
                                    Tallivo::EventData{{"Color", entry->Color()->ColorName()}});
}

void ColorlPanel::ResetPanelVisuals() {
    const int applied = AppliedId();
    // Set directly as well, so the selection returns to the applied colour even if that colour has
    // no toggle.
    if (GarageColors && applied >= 0 && applied < static_cast<int>(GarageColors->size()))
        CurrentColor = applied;
    if (applied >= 0 && applied < static_cast<int>(Toggles.size())) {
        if (platform::Toggle* toggle = Toggles[static_cast<std::size_t>(applied)].Toggle.get()) {
            // Already on: no change notice would come, so preview it here.
            if (toggle->isOn())
                SetColor(applied);
            else
                toggle->isOn(true);
        }
    }
    // Covers the cases where SetColor was not reached, such as no applied colour or no toggle for
    // it.
    SetInteractable(false);
}

void ColorlPanel::OnDestroy() {
    Unsubscribe();
    // Both bounds are needed: the token list is empty if the toggles were never wired, and Toggles
    // is public and may have changed size since.
    for (std::size_t i = 0; i < Toggles.size() && i < toggleTokens_.size(); ++i)
        if (Toggles[i].Toggle) Toggles[i].Toggle->onValueChanged.Unsubscribe(toggleTokens_[i]);
    toggleTokens_.clear();
}

// The pointer leads into the GarageColors vector, so it must not be kept across a change to that
// vector's size.
DronData::ColorData* ColorlPanel::Current() const {
    if (!GarageColors || CurrentColor < 0 || CurrentColor >= static_cast<int>(GarageColors->size()))
        return nullptr;
    return &(*GarageColors)[static_cast<std::size_t>(CurrentColor)];
}

// Returns -1 when there is no live data or no colour, which callers treat as nothing applied:
// SetColor then enables the button for whichever valid colour is selected.
int ColorlPanel::AppliedId() const {
    if (!DataAlive()) return -1;
    const auto color = Data->IStats().GetStats().Color();
    return color ? color->ID() : -1;
}

void ColorlPanel::ShowChecker(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(Toggles.size())) return;
    if (platform::GameObject* checker = Toggles[static_cast<std::size_t>(index)].Checker.get())
        checker->SetActive(shown);
}

void ColorlPanel::SetInteractable(bool value) {
    if (ButtonApply) ButtonApply->interactable = value;
}

bool ColorlPanel::DataAlive() const {
    // Data that is not a component has no lifetime to follow, so a non-null pointer counts as
    // alive.
    return Data && (dataIsComponent_ ? static_cast<bool>(dataRef_) : true);
}

void ColorlPanel::Unsubscribe() {
    if (DataAlive()) {
        Data->IStats().OnCoinsSumChanged().Unsubscribe(coinsToken_);
        Data->IStats().OnUnableCoinSumChange().Unsubscribe(unableToken_);
    }
    // Cleared even when the data is gone, so old tokens are not used against the data of a later
    // Init.
    coinsToken_ = unableToken_ = 0;
}

void ColorPanelUIController::OnEnable() {
    // The handler is shared and can outlive this component, so OnDisable removes the subscription
    // and the Ref guards a call that comes after destruction.
    token_ = ChangeAction::ColorPanelVisibleHandler.Subscribe(
        [self = platform::Ref<ColorPanelUIController>(this)](bool visible) {
            if (self && self->ColorPanel) self->ColorPanel->SetActive(visible);
        });
}

void ColorPanelUIController::OnDisable() {
    ChangeAction::ColorPanelVisibleHandler.Unsubscribe(token_);
    token_ = 0;
}

}  // namespace Dron
