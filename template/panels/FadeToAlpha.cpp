/*
 * Tweens the alpha of a canvas group between two values. Effect() calls the virtual one-argument
 * Fade(), which picks the endpoints and can be overridden, and the three-argument Fade() does the
 * work for either direction.
 */
#include "template/panels/FadeToAlpha.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace Template {

FadeToAlpha::FadeToAlpha(float tweenTime, Action complete)
    : PanelEffect(std::move(complete)), TweenTime(tweenTime) {}

void FadeToAlpha::Effect(platform::GameObject& target) {
    Fade(target);
}

std::unique_ptr<PanelEffect> FadeToAlpha::Clone() const {
    return std::make_unique<FadeToAlpha>(TweenTime, onComplete);
}

void FadeToAlpha::Fade(platform::GameObject& target) {
    Fade(target, 1.0f, 0.0f);
}

void FadeToAlpha::Fade(platform::GameObject& target, float from, float to) {
    auto* group = target.GetComponent<platform::CanvasGroup>();
    if (!group) {
        group = target.AddComponent<platform::CanvasGroup>();
        // On a fade in, from is 0, so the content is hidden at once instead of showing until the
        // first step.
        group->alpha = from;
    }
    // The tween may outlast the group, so its setter holds this reference and tests it at each
    // step.
    platform::Ref<platform::CanvasGroup> alive(group);
    // The completion is taken now: the panel may swap its effects while this one still plays.
    platform::Tween::To(from, to, TweenTime,
                        [alive](float alpha) {
                            if (alive) alive->alpha = alpha;
                        })
        .SetUpdate(true)
        .SetTarget(&target)
        .OnComplete(onComplete);
}

}  // namespace Template
