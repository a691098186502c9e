#pragma once
// A sound emitter on a scene object: one clip played from the start (Play), any number of
// overlapping one-shots (PlayOneShot), and the settings every one of its voices follows.
#include <string>
#include <vector>

#include "platform/audio/IAudioBackend.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
  public:
    // Name of the clip Play() starts; the backend resolves it.
    const std::string& clip() const { return clip_; }
    void clip(const std::string& name) { clip_ = name; }
    // 0..1 (clamped); applies at once to every voice of the source.
    float volume() const { return volume_; }
    void volume(float value);
    // Playback speed factor; applies at once to every voice.
    float pitch() const { return pitch_; }
    void pitch(float value);
    // Whether Play() repeats the clip; changing it affects the playing clip, not one-shots.
    bool loop() const { return loop_; }
    void loop(bool value);
    // 0 = 2D (not positional), 1 = fully positional; clamped to 0..1.
    float spatialBlend() const { return spatialBlend_; }
    void spatialBlend(float value);
    // Silences every voice while set; they keep playing.
    bool mute() const { return mute_; }
    void mute(bool value);
    // Plays the clip when the source starts and whenever it is enabled again. Sibling
    // components may change it in their Awake: the first play waits for the source's Start.
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }
    // True while the clip or any one-shot is sounding (a global pause does not end them).
    bool isPlaying() const;

    // Starts the clip from the beginning, replacing an earlier Play(); one-shots go on.
    void Play();
    // Plays clipName once on top of whatever the source plays, at volume × volumeScale.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct OneShot {
        VoiceId id;
        std::string clip;
        float scale;
    };
    VoiceSettings SettingsFor(const std::string& clip, float scale, bool loop) const;
    // Forgets voices that ended or belong to a replaced backend.
    void Prune() const;
    // Sends the current settings to every voice.
    void Refresh();
    bool CanPlay(const char* verb) const;

    std::string clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    float spatialBlend_ = 0;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool started_ = false;
    mutable VoiceId main_ = 0;
    mutable std::vector<OneShot> oneShots_;
    mutable int generation_ = 0;
};

}  // namespace platform
