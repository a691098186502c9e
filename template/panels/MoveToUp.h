#pragma once
// Moves the target out upwards: its anchored position slides from its place to one canvas
// height above over TweenTime seconds of unscaled time; at the end it is put back at its place,
// so that a panel that moved out is ready for its next opening.
#include "template/panels/MoveFromUp.h"

namespace Template {

class MoveToUp : public MoveFromUp {
  public:
    MoveToUp(float tweenTime, Action complete);

    // Same class, same TweenTime, same completion action.
    std::unique_ptr<PanelEffect> Clone() const override;

    using MoveFromUp::Move;
    // Parks the target one canvas height below its place, then slides it from its place up by
    // one height.
    void Move(platform::GameObject& target) override;
};

}  // namespace Template
