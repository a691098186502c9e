#pragma once
// Moves the target in from above: its anchored position slides from one canvas height above its
// place down to its place over TweenTime seconds of unscaled time.
#include "platform/base/Vector.h"
#include "template/panels/PanelEffect.h"

namespace Template {

class MoveFromUp : public PanelEffect {
  public:
    // Height of the 1536 x 2732 canvas assumed when the target lies under no canvas.
    static constexpr float DefaultCanvasHeight = 2732.0f;

    MoveFromUp(float tweenTime, Action complete);

    // Moves the target the way this class does (in from above, here).
    void Effect(platform::GameObject& target) override;
    // Same class, same TweenTime, same completion action.
    std::unique_ptr<PanelEffect> Clone() const override;

    // Parks the target one canvas height below its place (off screen until the first step),
    // then slides it from one height above down to its place.
    virtual void Move(platform::GameObject& target);
    // Slides the anchored position from `from` to `to`; at the end runs the completion action,
    // then puts the target at currentPosition.
    void Move(platform::GameObject& target, const platform::Vector2& from,
              const platform::Vector2& to, const platform::Vector2& currentPosition);

    // Length of the move in seconds.
    float TweenTime;

  protected:
    // Reads the target's place and its canvas height, then parks it one height below its place.
    // False (the completion run, an error logged) when the target has no placement.
    bool Prepare(platform::GameObject& target, platform::Vector2& place, float& height);
};

}  // namespace Template
