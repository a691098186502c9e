#pragma once
// Base of a button's behaviour: takes the object's button when the object is created and runs
// OnButtonClicked() on each of its clicks until the object goes.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace GameDev::Extensions {

class AbstractButtonView : public platform::Component {
  public:
    // Runs for every accepted click of the button.
    virtual void OnButtonClicked() = 0;

    // When the object is created: finds its button and listens to its clicks.
    void Awake() override {
        button = gameObject().GetComponent<platform::Button>();
        if (button) token_ = button->onClick.Subscribe([this] { OnButtonClicked(); });
    }
    // When the object goes: stops listening.
    void OnDestroy() override {
        if (button) button->onClick.Unsubscribe(token_);
        token_ = 0;
    }

    platform::Ref<platform::Button> button;

  private:
    platform::EventToken token_ = 0;
};

}  // namespace GameDev::Extensions
