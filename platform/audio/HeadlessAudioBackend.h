#pragma once
// The default backend: plays nothing, but keeps every voice's state so that tests and headless
// runs can see what would sound. Clip lengths are known only when registered.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace platform {

class HeadlessAudioBackend : public IAudioBackend {
  public:
    // One playing voice as the backend sees it.
    struct Voice {
        VoiceId id = 0;
        VoiceSettings settings;
        bool oneShot = false;
        float position = 0;  // seconds into the clip
    };

    // Gives a clip its length in seconds; unregistered clips last 0 s.
    void RegisterClip(const std::string& name, float seconds);
    // Length of a clip in seconds, 0 when unknown.
    float ClipLength(const std::string& name) const;

    // Voices that are playing, in the order they started.
    const std::vector<Voice>& Voices() const { return voices_; }
    // The playing voice with this id, or null.
    const Voice* Find(VoiceId id) const;
    // Playing voices of this clip (every clip when empty).
    int PlayingCount(const std::string& clip = "") const;
    // One-shot voices started since the backend was made.
    int OneShotCount() const { return oneShots_; }
    // Voices started since the backend was made.
    int StartedCount() const { return started_; }
    bool paused() const { return paused_; }
    float masterVolume() const { return masterVolume_; }

    VoiceId Play(const VoiceSettings& settings, bool oneShot) override;
    void UpdateVoice(VoiceId id, const VoiceSettings& settings) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override;
    void SetPaused(bool paused) override;
    void SetMasterVolume(float volume) override;
    void Update(float seconds) override;

  private:
    Voice* FindMutable(VoiceId id);

    std::map<std::string, float> clips_;
    std::vector<Voice> voices_;
    VoiceId lastId_ = 0;
    int oneShots_ = 0;
    int started_ = 0;
    bool paused_ = false;
    float masterVolume_ = 1;
};

}  // namespace platform
