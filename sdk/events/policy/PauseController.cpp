#include "sdk/events/policy/PauseController.h"

#include "platform/audio/AudioListener.h"
#include "platform/base/ClassState.h"
#include "platform/core/Time.h"
#include "sdk/events/units/Ad.h"

namespace RovaEvents {

void PauseController::Init() {
    if (initialised) return;
    initialised = true;
    impressionToken = Ad::Interstitial::Impression.Subscribe([] { PauseApp(); });
    closedToken = Ad::Interstitial::Closed.Subscribe([] { ResumeApp(); });
}

void PauseController::Reset() {
    Ad::Interstitial::Impression.Unsubscribe(impressionToken);
    Ad::Interstitial::Closed.Unsubscribe(closedToken);
    impressionToken = 0;
    closedToken = 0;
    initialised = false;
    needToPause = false;
    previousTimeScale = 1.0f;
    previousAudioListenerPauseState = false;
}
[[maybe_unused]] const bool kPauseControllerStateRegistered =
    platform::ClassState::Register("PauseController", &PauseController::Reset);

void PauseController::PauseApp() {
    const float timeScale = platform::Time::timeScale();
    const bool soundPaused = platform::AudioListener::pause();
    if (!needToPause) {
        // The ad just opened: what the game had now is what its close gives back, even when
        // the game was already standing still or silent.
        previousTimeScale = timeScale;
        previousAudioListenerPauseState = soundPaused;
    } else if (timeScale > 0) {
        // Paused again while the ad stays open: a newly loaded scene restored its time scale.
        previousTimeScale = timeScale;
    }
    needToPause = true;
    platform::Time::timeScale(0);
    platform::AudioListener::pause(true);
}

void PauseController::ResumeApp() {
    // A close without an impression paused nothing, so it has nothing to give back.
    if (!needToPause) return;
    needToPause = false;
    platform::Time::timeScale(previousTimeScale);
    platform::AudioListener::pause(previousAudioListenerPauseState);
}

platform::Routine PauseController::SetPauseIfNecessery() {
    while (needToPause) {
        if (platform::Time::timeScale() > 0) PauseApp();
        co_await platform::NextFrame{};
    }
}

}  // namespace RovaEvents
