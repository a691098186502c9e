#pragma once
// A countdown (or count-up) timer that its owner ticks once per frame or fixed step.
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Template {

using platform::DateTime;
using platform::TimeSpan;

class MasterTimer {
  public:
    MasterTimer(float timer, float maxtimer, int speed);

    // Lets the ticks run again / makes every tick do nothing and answer false.
    void Start();
    void Stop();
    bool IsStopped() const;

    void SetTimer(float time);
    void SetTimerToMax();
    float Timer() const;
    // timer / maxtimer, for a progress bar.
    float GetValueForSlider() const;

    // timer -= frame time x speed; true once the timer is below 0.
    bool Tick();
    // timer -= fixed physics step x speed; true once the timer is below 0.
    bool FixedTick();
    // timer -= unscaled frame time x speed; true once the timer is below 0.
    bool TickTimeScale();
    // timer += frame time x speed; true once the timer has reached maxtimer.
    bool Tack();
    // timer -= the span's whole seconds (speed does not apply); true once below 0.
    bool TimeTick(const TimeSpan& time);

    // Whole seconds of the span: seconds + minutes x 60 + hours x 3600 + days x 86400.
    static float TimeSpanToFloat(const TimeSpan& delta);
    static float TimeSpanToHours(const TimeSpan& delta);
    // A rough ordering key (30-day months, 360-day years), not an exact count of seconds.
    static float DateTimeToFloat(const DateTime& time);

  private:
    float timer;
    float maxtimer;
    int speed;
    bool isStopped = false;
};

}  // namespace Template
