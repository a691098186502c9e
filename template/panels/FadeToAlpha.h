#pragma once
// Fades the target out: its alpha group goes from 1 to 0 over TweenTime seconds of unscaled time.
#include "template/panels/PanelEffect.h"

namespace Template {

class FadeToAlpha : public PanelEffect {
  public:
    FadeToAlpha(float tweenTime, Action complete);

    // Fades the target the way this class does (out, here).
    void Effect(platform::GameObject& target) override;
    // Same class, same TweenTime, same completion action.
    std::unique_ptr<PanelEffect> Clone() const override;

    // Fades from 1 to 0.
    virtual void Fade(platform::GameObject& target);
    // Fades the target's alpha group from `from` to `to`, then runs the completion action. A
    // target without a group gets one that starts at `from`; an existing group keeps its alpha
    // until the first step.
    void Fade(platform::GameObject& target, float from, float to);

    // Length of the fade in seconds.
    float TweenTime;
};

}  // namespace Template
