#pragma once
// Tweens drive a number or a vector from one value to another over a time, with easing, loops
// and callbacks. Delayed calls are tweens without a value. All of them advance once per frame,
// after Update and before routines resume, by game time or (when asked) unscaled time; the
// frame loop's hook is added on first use. Main thread only.
#include <cstdint>
#include <functional>

#include "platform/base/Vector.h"
#include "platform/tween/Easing.h"

namespace platform {

enum class LoopType {
    Restart,   // every loop starts again from the start value
    PingPong,  // every second loop runs backwards, from the end value to the start value
};

// Refers to one tween or delayed call; a handle to a finished or killed one is harmless.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}

    // True while the tween is waiting for its delay or running.
    bool IsActive() const;
    // Stops it; with complete, it first jumps to its final value and runs its completion.
    void Kill(bool complete = false);

    // Settings, chained right after creation; on an inactive handle they do nothing.
    TweenHandle& SetEase(Ease ease);
    // Seconds (on the tween's own clock) to wait before the first step.
    TweenHandle& SetDelay(float seconds);
    // Plays loops times in all, -1 forever; 0 and 1 both play once. PingPong with 2 = there and
    // back.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances by unscaled frame time, so it keeps running while the time scale is 0.
    TweenHandle& SetUpdate(bool ignoreTimeScale);
    // Key that Tween::Kill(target) and Tween::IsTweening(target) look for.
    TweenHandle& SetTarget(const void* target);
    // Runs after every step, once the step's value has been delivered.
    TweenHandle& OnUpdate(std::function<void()> fn);
    // Runs once after the last step of the last loop; not for endless loops, not on a plain Kill.
    TweenHandle& OnComplete(std::function<void()> fn);

    std::uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }

  private:
    std::uint64_t id_ = 0;
};

class Tween {
  public:
    // Steps from `from` to `to` over duration seconds; onStep gets every step's value, the last
    // one exactly the final value. The first step comes with the next frame.
    static TweenHandle To(float from, float to, float duration, std::function<void(float)> onStep);
    static TweenHandle To(const Vector2& from, const Vector2& to, float duration,
                          std::function<void(const Vector2&)> onStep);
    static TweenHandle To(const Vector3& from, const Vector3& to, float duration,
                          std::function<void(const Vector3&)> onStep);
    // Runs fn once, delay seconds from now, on game time or unscaled time.
    static TweenHandle DelayedCall(float delay, std::function<void()> fn,
                                   bool ignoreTimeScale = false);

    // Kills every tween with this target (null matches none); answers how many were killed.
    static int Kill(const void* target, bool complete = false);
    // Kills every tween; answers how many were killed.
    static int KillAll(bool complete = false);
    // True when a tween with this target is active.
    static bool IsTweening(const void* target);
    // Number of active tweens and delayed calls.
    static int ActiveCount();

    // Advances every tween by this frame's time; the frame loop's hook calls it.
    static void Update();
    // Drops every tween without callbacks and unhooks from the frame loop (tests).
    static void Reset();
};

}  // namespace platform
