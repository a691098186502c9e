/*
 * Turns the inherited fade round: the base's Effect() calls the virtual one-argument Fade(), which
 * lands here and hands 0 and 1 to the shared tween.
 */
#include "template/panels/FadeFromAlpha.h"

#include <utility>

namespace Template {

FadeFromAlpha::FadeFromAlpha(float tweenTime, Action complete)
    : FadeToAlpha(tweenTime, std::move(complete)) {}

std::unique_ptr<PanelEffect> FadeFromAlpha::Clone() const {
    return std::make_unique<FadeFromAlpha>(TweenTime, onComplete);
}

void FadeFromAlpha::Fade(platform::GameObject& target) {
    Fade(target, 0.0f, 1.0f);
}

}  // namespace Template
