/*
 * Keeps one process-wide end time on the real-time clock. A schedule entry moves that end to its
 * own interval from now, and TimeIsOver compares it with the present. Reset drops the timer, and
 * the next use of any kind builds a fresh one.
 */
#include "remote/interstitial/InterstitialTimerManager.h"

#include <optional>

#include "platform/base/ClassState.h"
#include "platform/core/Time.h"
#include "remote/interstitial/InterstitialWindow.h"

namespace GameDev::InterstitialManager {

namespace {

float Now() {
    return platform::Time::realtimeSinceStartup();
}

std::optional<TimerManager>& CoolDown() {
    static std::optional<TimerManager> timer;
    return timer;
}

}  // namespace

void TimerManager::AddTime(float seconds) {
    currentTime = Now() + seconds;
}

float TimerManager::RestOfTime() const {
    return currentTime - Now();
}

TimerManager& InterstitialTimerManager::currentInterstitialCoolDown() {
    auto& timer = CoolDown();
    // Stamping the new timer with the present makes the remaining time zero or less, so the very
    // first check passes without a wait.
    if (!timer) {
        timer.emplace();
        timer->currentTime = Now();
    }
    return *timer;
}

void InterstitialTimerManager::AddTime(float seconds) {
    // Zero or a negative interval leaves a running cooldown as it is instead of ending it early.
    if (seconds > 0) currentInterstitialCoolDown().AddTime(seconds);
}

bool InterstitialTimerManager::TimeIsOver() {
    return currentInterstitialCoolDown().TimeIsOver();
}

void InterstitialTimerManager::Reset() {
    CoolDown().reset();
}
[[maybe_unused]] const bool kInterstitialTimerManagerStateRegistered =
    platform::ClassState::Register("InterstitialTimerManager", &InterstitialTimerManager::Reset);

void InterstitialData::AddTime() const {
    InterstitialTimerManager::AddTime(static_cast<float>(interval));
}

}  // namespace GameDev::InterstitialManager
