#pragma once
// What plays sound: voices started from named clips, changed while they play, stopped, and
// advanced by the frame loop. The headless backend keeps the state; a device backend renders it.
#include <cstdint>
#include <string>

#include "platform/base/Vector.h"

namespace platform {

// Names one voice of a backend; 0 is never a voice.
using VoiceId = std::uint64_t;

// How one voice sounds; sent when it starts and again whenever its source changes.
struct VoiceSettings {
    std::string clip;        // clip name, resolved by the backend
    float volume = 1;        // 0..1, the source's volume (times a one-shot's scale, 0 when muted)
    float pitch = 1;         // playback speed factor
    bool loop = false;       // plays again from the start when the clip ends
    float spatialBlend = 0;  // 0 = 2D, 1 = fully positional
    Vector3 position{0, 0, 0};  // world position, used when spatialBlend > 0
};

class IAudioBackend {
  public:
    virtual ~IAudioBackend() = default;
    // Starts a voice at the start of its clip; oneShot marks a fire-and-forget voice.
    virtual VoiceId Play(const VoiceSettings& settings, bool oneShot) = 0;
    // Applies new settings to a playing voice; unknown or ended voices are ignored.
    virtual void UpdateVoice(VoiceId id, const VoiceSettings& settings) = 0;
    // Ends a voice at once; unknown or ended voices are ignored.
    virtual void Stop(VoiceId id) = 0;
    // True while the voice has not ended or been stopped (a global pause keeps it playing).
    virtual bool IsPlaying(VoiceId id) const = 0;
    // Holds (true) or releases (false) every voice, those started later included.
    virtual void SetPaused(bool paused) = 0;
    // Overall output volume, 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    // Moves playback on by real seconds; a voice that reached its clip's end stops.
    virtual void Update(float seconds) = 0;
};

}  // namespace platform
