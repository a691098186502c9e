/*
 * Swaps the ends of the inherited move: it starts at the target's place, ends at y = height, and
 * passes the place again as the position to restore after the completion.
 */
#include "template/panels/MoveToUp.h"

#include <utility>

#include "platform/core/GameObject.h"

namespace Template {

MoveToUp::MoveToUp(float tweenTime, Action complete) : MoveFromUp(tweenTime, std::move(complete)) {}

std::unique_ptr<PanelEffect> MoveToUp::Clone() const {
    return std::make_unique<MoveToUp>(TweenTime, onComplete);
}

void MoveToUp::Move(platform::GameObject& target) {
    platform::Vector2 place;
    float height = 0;
    if (!Prepare(target, place, height)) return;
    Move(target, place, {place.x, height}, place);
}

}  // namespace Template
