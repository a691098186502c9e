#pragma once
// Static broadcast hub through which the garage buttons talk to the drone-model selectors.
#include "platform/base/ClassState.h"
#include "platform/core/Event.h"

namespace Dron {

class ChangeAction {
  public:
    static inline platform::Event<bool> ChangeDroneHandler;
    static inline platform::Event<int> ChangeDroneByIdHandler;
    static inline platform::Event<> ChangeModeGameHandler;
    static inline platform::Event<> ChangeModeGarageHandler;
    static inline platform::Event<bool> ColorPanelVisibleHandler;

    // Bound to the garage's next/previous model buttons.
    static void ChangeDrone(bool isNext) { ChangeDroneHandler.Invoke(isNext); }
    // Bound to the garage's model buttons that pick a model by id.
    static void ChangeDroneById(int id) { ChangeDroneByIdHandler.Invoke(id); }

  private:
    // The hub lives in this header, so it registers its reset wherever the header is used.
    static inline const bool registered_ = platform::ClassState::Register("ChangeAction", [] {
        ChangeDroneHandler.Clear();
        ChangeDroneByIdHandler.Clear();
        ChangeModeGameHandler.Clear();
        ChangeModeGarageHandler.Clear();
        ColorPanelVisibleHandler.Clear();
    });
};

}  // namespace Dron
