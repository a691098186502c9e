#pragma once
// The effect that does nothing: the completion runs at once.
#include "template/panels/PanelEffect.h"

namespace Template {

class NonePanelEffect : public PanelEffect {
  public:
    explicit NonePanelEffect(Action complete);

    // Runs the completion action at once; the target is left as it is.
    void Effect(platform::GameObject& target) override;
    // A zero-length MoveFromUp with the same completion action, so a registry copy of "None"
    // still ends on the next frame with the target at its place.
    std::unique_ptr<PanelEffect> Clone() const override;
};

}  // namespace Template
