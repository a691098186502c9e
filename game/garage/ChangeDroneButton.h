#pragma once
// The garage's model buttons: next/previous, and one that picks a model by number.
#include "game/core/ChangeAction.h"
#include "template/utils/AbstractButtonView.h"

namespace Dron {

class ChangeDroneButton : public GameDev::Extensions::AbstractButtonView {
  public:
    void OnButtonClicked() override { ChangeAction::ChangeDrone(isButtonNext); }
    bool isButtonNext = true;
};

class ChangeDroneById : public GameDev::Extensions::AbstractButtonView {
  public:
    void OnButtonClicked() override { ChangeAction::ChangeDroneById(id); }
    int id = 0;
};

}  // namespace Dron
