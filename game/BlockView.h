#pragma once
// A blocking overlay of the game scene that the offer windows show and hide on request.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Dron {

class BlockView : public platform::Component {
  public:
    // Starts following the block requests.
    void OnEnable() override;
    // Stops following them.
    void OnDisable() override;
    // Shows (true) or hides (false) `view`; nothing when `view` is unset.
    void ActivateBlock(bool status);

    // The overlay to show or hide; set in the scene, may be unset.
    platform::Ref<platform::GameObject> view;
};

}  // namespace Dron
