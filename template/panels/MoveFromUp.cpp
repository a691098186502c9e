/*
 * Slides a target's anchored position with a tween. Effect() calls the virtual one-argument
 * Move(), which lets Prepare() measure and park the target and then passes the endpoints to the
 * four-argument Move(), where the tween starts. A subclass can choose other endpoints and reuse
 * both helpers. A target without a RectTransform still gets its completion run, since a panel may
 * depend on it to hide itself.
 */
#include "template/panels/MoveFromUp.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "template/utils/Utils.h"

namespace Template {

MoveFromUp::MoveFromUp(float tweenTime, Action complete)
    : PanelEffect(std::move(complete)), TweenTime(tweenTime) {}

void MoveFromUp::Effect(platform::GameObject& target) {
    Move(target);
}

std::unique_ptr<PanelEffect> MoveFromUp::Clone() const {
    return std::make_unique<MoveFromUp>(TweenTime, onComplete);
}

bool MoveFromUp::Prepare(platform::GameObject& target, platform::Vector2& place, float& height) {
    auto* rect = target.GetComponent<platform::RectTransform>();
    if (!rect) {
        // Nothing to move; the panel still has to finish opening or closing.
        Utils::PrintErrorMessage("Panel effect: no RectTransform on " + target.name() + "!");
        // Copied before the call, because the action may replace the panel's effects and so
        // destroy this object together with onComplete.
        auto done = onComplete;
        done();
        return false;
    }
    height = DefaultCanvasHeight;
    if (auto* canvas = rect->canvas()) height = canvas->size().y;
    // Read before the parking below overwrites it; the callers need it as an endpoint and as the
    // final position.
    place = rect->anchoredPosition;
    // The parked y is -height whatever place.y was: a place of (0, 100) under a canvas 2000 high
    // is parked at (0, -2000).
    rect->anchoredPosition = platform::Vector2(place.x, -height);
    return true;
}

void MoveFromUp::Move(platform::GameObject& target) {
    platform::Vector2 place;
    float height = 0;
    if (!Prepare(target, place, height)) return;
    // With place (0, 100) and height 2000, the slide runs from (0, 2000) to (0, 100) and settles
    // at (0, 100).
    Move(target, {place.x, height}, place, place);
}

void MoveFromUp::Move(platform::GameObject& target, const platform::Vector2& from,
                      const platform::Vector2& to, const platform::Vector2& currentPosition) {
    platform::Ref<platform::RectTransform> rect(target.GetComponent<platform::RectTransform>());
    if (!rect) {
        Utils::PrintErrorMessage("Panel effect: no RectTransform on " + target.name() + "!");
        auto done = onComplete;
        done();
        return;
    }
    // The completion is taken now: the panel may swap its effects while this one still plays.
    platform::Tween::To(from, to, TweenTime,
                        [rect](const platform::Vector2& p) {
                            if (rect) rect->anchoredPosition = p;
                        })
        .SetUpdate(true)
        .SetTarget(&target)
        .OnComplete([rect, done = onComplete, currentPosition] {
            // The completion runs before the position is put back, so a panel that moved out can
            // be hidden first and does not flash at its place. The action may also destroy the
            // target, hence the test after it.
            done();
            if (rect) rect->anchoredPosition = currentPosition;
        });
}

}  // namespace Template
