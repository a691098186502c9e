#pragma once
// Fades the target in: its alpha group goes from 0 to 1 over TweenTime seconds of unscaled time.
#include "template/panels/FadeToAlpha.h"

namespace Template {

class FadeFromAlpha : public FadeToAlpha {
  public:
    FadeFromAlpha(float tweenTime, Action complete);

    // Same class, same TweenTime, same completion action.
    std::unique_ptr<PanelEffect> Clone() const override;

    using FadeToAlpha::Fade;
    // Fades from 0 to 1.
    void Fade(platform::GameObject& target) override;
};

}  // namespace Template
