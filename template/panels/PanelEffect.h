#pragma once
// An animation that a popup plays on its inner content when it opens or closes. Effects run on
// unscaled time, so they play while game time stands still, and run their completion action
// once at the end.
#include <functional>
#include <memory>

namespace platform {
class GameObject;
}

namespace Template {

class PanelEffect {
  public:
    using Action = std::function<void()>;

    virtual ~PanelEffect() = default;

    // The action run when the effect ends.
    const Action& OnComplete() const { return onComplete; }
    // Replaces the completion action; an empty one throws ArgumentNullException.
    void OnComplete(Action value);
    // Plays the effect on target.
    virtual void Effect(platform::GameObject& target) = 0;
    // A new effect with the same settings and completion action.
    virtual std::unique_ptr<PanelEffect> Clone() const = 0;

  protected:
    // Stores the completion action through OnComplete(value), so an empty one is rejected.
    explicit PanelEffect(Action complete);

    Action onComplete;
};

}  // namespace Template
