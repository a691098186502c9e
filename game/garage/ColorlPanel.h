#pragma once
// The garage's colour panel: six toggles, one per body colour, with a check mark on each bought
// colour; touching a colour previews it, the apply button applies a bought colour or buys it.
#include <memory>
#include <vector>

#include "game/drone/DronColor.h"
#include "game/drone/DronEvents.h"
#include "game/drone/Questers.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace platform
namespace Template {
class Sound;
}
namespace DronData {
class IDronData;
}

namespace Dron {

class ContentManager;

class SelectColorArgs {
  public:
    explicit SelectColorArgs(std::shared_ptr<DronData::DronColor> c) : color(std::move(c)) {}
    const std::shared_ptr<DronData::DronColor>& Color() const { return color; }
    std::shared_ptr<DronData::DronColor> color;
};

// One colour's toggle and the check mark shown once that colour is bought.
struct ColorToggle {
    platform::Ref<platform::Toggle> Toggle;
    platform::Ref<platform::GameObject> Checker;
};

class ColorlPanel : public platform::Component, public DronData::IQuester {
  public:
    // Colour ids run from 0 to this count - 1.
    static constexpr int ColorCount = 6;

    // Wires each toggle so that turning it on selects its colour.
    void Start() override;
    // Called by the content manager at the start of the game scene: reads the garage list,
    // labels the button, shows the check marks and selects the applied colour.
    void Init(ContentManager* cm);
    // Previews the colour with this id and sets the button's label and state; an id outside
    // 0-5 is ignored (logged).
    void SetColor(int index);
    // Bound to the apply button: applies a bought colour, or asks to pay for it.
    void ApplyColor();
    // Back to the applied colour, with the button off.
    void ResetPanelVisuals();
    // Bound to the panel's hide notice.
    void OnPanelHide() { ResetPanelVisuals(); }
    // Drops the subscriptions made by Init.
    void OnDestroy() override;

    void HandleCoinsChanged(const void* sender, const DronData::CoinsSumChangedArgs& e);
    void HandleUnableCoinsChange(const void*, const DronData::CoinsSumChangedArgs&) {}

    DronData::SenderEvent<SelectColorArgs> OnSelectColor;
    DronData::SenderEvent<SelectColorArgs> OnApplyColor;
    platform::Ref<platform::Button> ButtonApply;
    platform::Ref<platform::Text> ButtonText;
    std::vector<ColorToggle> Toggles;
    std::vector<DronData::ColorData>* GarageColors = nullptr;
    DronData::IDronData* Data = nullptr;
    platform::Ref<ContentManager> CM;
    // Index into GarageColors of the colour selected in the panel (-1: none yet).
    int CurrentColor = -1;
    platform::Ref<Template::Sound> SndMoney;

  private:
    void WireToggles();
    DronData::ColorData* Current() const;
    int AppliedId() const;
    void ShowChecker(int index, bool shown);
    void SetInteractable(bool value);
    void Unsubscribe();
    // The drone data, when set and not destroyed since Init.
    bool DataAlive() const;

    platform::Ref<platform::Component> dataRef_;
    bool dataIsComponent_ = false;
    platform::EventToken coinsToken_ = 0, unableToken_ = 0;
    std::vector<platform::EventToken> toggleTokens_;
};

// Shows the colour panel exactly while the garage shows the default model.
class ColorPanelUIController : public platform::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    platform::Ref<platform::GameObject> ColorPanel;

  private:
    platform::EventToken token_ = 0;
};

}  // namespace Dron
