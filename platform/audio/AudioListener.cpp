/*
 * Keeps the global pause and volume outside the backend, so they outlive any one backend, and
 * forwards each change to the current one.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"

namespace platform {

namespace {
bool gPaused = false;
float gVolume = 1;
}  // namespace

bool AudioListener::pause() {
    return gPaused;
}

void AudioListener::pause(bool paused) {
    gPaused = paused;
    Audio::Backend().SetPaused(paused);
}

float AudioListener::volume() {
    return gVolume;
}

void AudioListener::volume(float value) {
    // NaN and infinities become 0; std::clamp alone would let NaN through.
    gVolume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    Audio::Backend().SetMasterVolume(gVolume);
}

void AudioListener::Reset() {
    gPaused = false;
    gVolume = 1;
}

}  // namespace platform
