#pragma once
// An on/off element; in a toggle group at most one member is on (exactly one unless the group
// allows all off).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class ToggleGroup;

class Toggle : public Behaviour, public IPointerClickHandler {
  public:
    // Raised with the new state whenever it changes.
    Event<bool> onValueChanged;
    bool interactable = true;
    // How the window draws it: a check box, or a star (filled while on, empty while off).
    enum class Look { CheckBox, Star };
    Look look = Look::CheckBox;
    // The share of a star filled while on, from the left: 1 whole, 0.5 half.
    float fill = 1.0f;

    bool isOn() const { return isOn_; }
    // Changes the state (the group may refuse turning the last member off) and notifies.
    void isOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return group_.get(); }
    void group(ToggleGroup* g);

    // A click flips the state when interactable.
    void OnPointerClick(const PointerEventData& e) override;
    void OnDestroy() override;

  private:
    void Set(bool value, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace platform
