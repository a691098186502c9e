/*
 * Moves one float down or up by a clock's step and reports when it passes its end. The tick
 * methods differ in the clock they read and in direction, and while the stop flag is set they
 * answer false and leave the value alone. Nothing clamps or rearms the value, so after a true
 * answer the owner has to set it again or stop it, or later ticks carry on past the end.
 */
#include "template/utils/MasterTimer.h"

#include <cstdint>

#include "platform/core/Time.h"

namespace Template {

using platform::Time;

MasterTimer::MasterTimer(float timer, float maxtimer, int speed)
    : timer(timer), maxtimer(maxtimer), speed(speed) {}

void MasterTimer::Start() {
    isStopped = false;
}
void MasterTimer::Stop() {
    isStopped = true;
}
bool MasterTimer::IsStopped() const {
    return isStopped;
}

void MasterTimer::SetTimer(float time) {
    timer = time;
}
void MasterTimer::SetTimerToMax() {
    timer = maxtimer;
}
float MasterTimer::Timer() const {
    return timer;
}
float MasterTimer::GetValueForSlider() const {
    return timer / maxtimer;
}

bool MasterTimer::Tick() {
    if (isStopped) return false;
    timer -= Time::deltaTime() * speed;
    // Exactly 0 is not finished yet; the countdown ends on the tick that goes below it.
    return timer < 0;
}

bool MasterTimer::FixedTick() {
    if (isStopped) return false;
    timer -= Time::fixedDeltaTime() * speed;
    return timer < 0;
}

bool MasterTimer::TickTimeScale() {
    if (isStopped) return false;
    timer -= Time::unscaledDeltaTime() * speed;
    return timer < 0;
}

bool MasterTimer::Tack() {
    if (isStopped) return false;
    timer += Time::deltaTime() * speed;
    // Here reaching the limit exactly does count: with maxtimer 3, a timer of 3 answers true.
    return !(maxtimer > timer);
}

bool MasterTimer::TimeTick(const TimeSpan& time) {
    if (isStopped) return false;
    timer -= TimeSpanToFloat(time);
    return timer < 0;
}

// Summed in 64-bit integers: long spans and calendar years would overflow 32 bits.
float MasterTimer::TimeSpanToFloat(const TimeSpan& delta) {
    // A span of 1 day, 2 hours, 3 minutes and 4 seconds gives 86400 + 7200 + 180 + 4 = 93784.
    std::int64_t s = delta.Seconds() + delta.Minutes() * std::int64_t{60} +
                     delta.Hours() * std::int64_t{3600} + delta.Days() * std::int64_t{86400};
    return static_cast<float>(s);
}

float MasterTimer::TimeSpanToHours(const TimeSpan& delta) {
    return TimeSpanToFloat(delta) / 3600;
}

float MasterTimer::DateTimeToFloat(const DateTime& time) {
    std::int64_t s = time.Second() + time.Minute() * std::int64_t{60} +
                     time.Hour() * std::int64_t{3600} + time.Day() * std::int64_t{86400} +
                     time.Month() * std::int64_t{2592000} + time.Year() * std::int64_t{31104000};
    return static_cast<float>(s);
}

}  // namespace Template
