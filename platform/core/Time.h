#pragma once
// Frame time of the running game: scaled and unscaled steps, the fixed physics step, and the
// clock the frames are measured with (real for play, manual for tests and headless runs).
#include <chrono>
#include <cstdint>

namespace platform {

class IClock {
  public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary fixed origin.
    virtual double Now() const = 0;
};

class RealClock : public IClock {
  public:
    double Now() const override;
};

// Deterministic clock: time moves only when told to.
class ManualClock : public IClock {
  public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

  private:
    double now_ = 0;
};

class Time {
  public:
    // Game seconds of this frame (scaled, capped at maximumDeltaTime).
    static float deltaTime();
    // Seconds of this frame regardless of the time scale.
    static float unscaledDeltaTime();
    // Game seconds since the start (scaled).
    static float time();
    static double timeAsDouble();
    // Seconds since the start regardless of the time scale.
    static float unscaledTime();
    // Clock seconds since the runtime started (moves even while paused).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Game seconds since the current scene was loaded.
    static float timeSinceLevelLoad();
    static float timeScale();
    static void timeScale(float scale);
    static float fixedDeltaTime();
    static void fixedDeltaTime(float step);
    // Game time of the current fixed step.
    static float fixedTime();
    static float maximumDeltaTime();
    static std::int64_t frameCount();

    // The clock frames are measured with; the runtime owns the default real clock.
    static void SetClock(IClock* clock);
    static IClock& Clock();

    // Called by the frame loop.
    static void BeginFrame();
    static void BeginFixedStep();
    static void MarkSceneLoaded();
    static void Reset();
};

}  // namespace platform
