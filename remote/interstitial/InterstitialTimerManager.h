#pragma once
// The cooldown that spaces offer windows, on real time since the start of the app, so a paused
// game (time scale 0) still counts down.
namespace GameDev::InterstitialManager {

class TimerManager {
  public:
    // The end of the wait is seconds from now (it replaces, it does not add).
    void AddTime(float seconds);
    // True once the end of the wait has come.
    bool TimeIsOver() const { return RestOfTime() <= 0; }
    // Seconds until the end of the wait (negative once it has passed).
    float RestOfTime() const;

    float currentTime = 0;
};

class InterstitialTimerManager {
  public:
    // For seconds > 0 only: the cooldown ends seconds from now.
    static void AddTime(float seconds);
    static bool TimeIsOver();
    // The cooldown; it starts expired (at the time of its first use).
    static TimerManager& currentInterstitialCoolDown();
    // Expired again (in-process tests).
    static void Reset();
};

}  // namespace GameDev::InterstitialManager
