#pragma once
// The desktop sound output: voices mixed by OpenAL from the WAV clips under
// <assets>/resources/Sound/<name>.wav. Every voice is heard as 2D sound. A clip that is missing
// or broken is logged once; its voices stay silent and last as a 0 s clip would (one pass ends at
// the next update, a loop until it is stopped).
#include <map>
#include <string>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace platform {

class OpenALAudioBackend : public IAudioBackend {
  public:
    OpenALAudioBackend() = default;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;
    // Closes the device.
    ~OpenALAudioBackend() override;

    // Opens the default output device; false, with one line logged, when there is none (the
    // libraries' own account of the drivers they tried is kept off stderr then).
    bool Open();
    // Opens a device that mixes into memory (stereo float at sampleRate) instead of a sound
    // card; false when the library cannot do that.
    bool OpenLoopback(int sampleRate);
    // Mixes the next frames of a loopback device into out (two floats per frame); silence when
    // the device is not a loopback one.
    void Render(float* out, int frames);
    // Stops every voice and releases the device; Play then keeps only the bookkeeping.
    void Close();
    bool isOpen() const { return context_ != nullptr; }

    // Length of a clip in seconds, loading it on first use; 0 when it is missing or broken.
    float ClipLength(const std::string& name);
    // Voices that have not ended (silent ones included).
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    // AL sources a backend mixes at most; later voices take over the oldest one-shot's source.
    static constexpr int kMaxSources = 32;

    VoiceId Play(const VoiceSettings& settings, bool oneShot) override;
    void UpdateVoice(VoiceId id, const VoiceSettings& settings) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override;
    void SetPaused(bool paused) override;
    void SetMasterVolume(float volume) override;
    void Update(float seconds) override;

  private:
    struct Clip {
        unsigned buffer = 0;  // AL buffer, 0 when the clip plays silently
        float seconds = 0;
    };
    struct Voice {
        bool oneShot = false;
        bool loop = false;
        bool sounding = false;  // holds an AL source
        unsigned source = 0;
        float pitch = 1;     // playback speed
        float position = 0;  // seconds, kept for silent voices
        float length = 0;
    };

    // Makes a context on device current and sets it up; closes device on failure.
    bool Start(void* device, const int* attrs);
    void MakeCurrent() const;
    const Clip& Load(const std::string& name);
    bool TakeSource(unsigned& source);
    void Release(Voice& voice);
    void Apply(const Voice& voice, const VoiceSettings& settings) const;
    bool Ended(const Voice& voice) const;
    void DropClips();

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool loopback_ = false;
    std::map<std::string, Clip> clips_;
    std::map<VoiceId, Voice> voices_;  // ids grow, so this is also the order voices started
    std::vector<unsigned> freeSources_;
    int madeSources_ = 0;
    VoiceId lastId_ = 0;
    bool paused_ = false;
    float masterVolume_ = 1;
    bool warnedFull_ = false;
};

}  // namespace platform
