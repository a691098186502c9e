/*
 * Turns clock readings into the frame and running times of the game. BeginFrame reads the clock
 * once and stores the results, so the frame getters agree until the next frame; the realtime
 * getters read the clock anew on each call. Fixed time advances separately, one step per
 * BeginFixedStep.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/base/ClassState.h"

namespace platform {

namespace {
struct TimeState {
    RealClock realClock;
    IClock* clock = &realClock;
    bool started = false;
    double origin = 0;
    double lastNow = 0;
    double real = 0;
    float delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0;
    double levelLoadTime = 0;
    float scale = 1;
    float fixedStep = 0.02f;
    double fixedTime = 0;
    float maxDelta = 1.0f / 3.0f;
    std::int64_t frames = 0;
};
TimeState& S() {
    static TimeState s;
    return s;
}
}  // namespace

double RealClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float Time::deltaTime() {
    return S().delta;
}
float Time::unscaledDeltaTime() {
    return S().unscaledDelta;
}
float Time::time() {
    return static_cast<float>(S().time);
}
double Time::timeAsDouble() {
    return S().time;
}
float Time::unscaledTime() {
    return static_cast<float>(S().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
double Time::realtimeSinceStartupAsDouble() {
    auto& s = S();
    // Before the first BeginFrame there is no origin to measure from.
    if (!s.started) return 0;
    return s.clock->Now() - s.origin;
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(S().time - S().levelLoadTime);
}
float Time::timeScale() {
    return S().scale;
}
void Time::timeScale(float scale) {
    // Negative scales become 0, which stops game time while unscaled time keeps running.
    S().scale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return S().fixedStep;
}
void Time::fixedDeltaTime(float step) {
    if (step > 0) S().fixedStep = step;
}
float Time::fixedTime() {
    return static_cast<float>(S().fixedTime);
}
float Time::maximumDeltaTime() {
    return S().maxDelta;
}
std::int64_t Time::frameCount() {
    return S().frames;
}

void Time::SetClock(IClock* clock) {
    auto& s = S();
    s.clock = clock ? clock : &s.realClock;
    // Different clocks need not share a zero, so the next BeginFrame takes a new origin rather
    // than counting the gap between them as a step. Accumulated times are kept.
    s.started = false;
}
IClock& Time::Clock() {
    return *S().clock;
}

void Time::BeginFrame() {
    auto& s = S();
    double now = s.clock->Now();
    // The first frame after a start or clock change therefore has a step of 0.
    if (!s.started) {
        s.started = true;
        s.origin = now;
        s.lastNow = now;
    }
    // A clock set backwards gives a step of 0, so unscaled time does not run back.
    double raw = std::max(0.0, now - s.lastNow);
    s.lastNow = now;
    s.unscaledDelta = static_cast<float>(raw);
    s.unscaledTime += raw;
    // The cap applies before the scale. A 0.5 s frame at scale 2 is capped to 1/3 and gives a
    // delta of about 0.667, while unscaledDelta stays 0.5.
    float capped = std::min(s.unscaledDelta, s.maxDelta);
    s.delta = capped * s.scale;
    s.time += s.delta;
    ++s.frames;
}

void Time::BeginFixedStep() {
    S().fixedTime += S().fixedStep;
}
void Time::MarkSceneLoaded() {
    S().levelLoadTime = S().time;
}

void Time::Reset() {
    auto& s = S();
    IClock* clock = s.clock;
    bool wasReal = clock == &s.realClock;
    s = TimeState{};
    if (!wasReal) s.clock = clock;
}
[[maybe_unused]] const bool kTimeStateRegistered =
    platform::ClassState::Register("Time", &Time::Reset);

}  // namespace platform
