#pragma once
// A named sound effect: a component around its object's audio source, found by the object's
// name in a process-wide table, whose volume is its own local volume times the global volume of
// its kind. Music (Music.h) is the second kind.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
}

namespace Template {

class Sound : public platform::Component {
  public:
    // Kind name of this class in the table.
    static inline const std::string ClassName = "Sound";
    // Kind name -> sound name -> component.
    using SoundMap = std::map<std::string, platform::Ref<Sound>>;
    // The table of every registered sound and track; the "Sound" entry exists from first use.
    static std::map<std::string, SoundMap>& Sounds();
    // The last sound (not music) global volume read or set, as given; polled by game code
    // that drives its own audio sources.
    static inline float KostylGlobalVolume = 0;

    // The registered "Sound" of that name; null (and an error logged) when there is none.
    static Sound* Get(const std::string& name);
    // The sound of that name under any kind; the error names the kind "Sound" regardless.
    // Throws std::out_of_range when the kind was never created.
    static Sound* GetSound(const std::string& className, const std::string& soundName);
    // Whether that sound is registered; throws std::out_of_range for a kind never created.
    static bool CheckSound(const std::string& className, const std::string& soundName);
    // Registers a sound; an already registered name keeps its first component.
    static void AddNewSound(const std::string& className, const std::string& soundName,
                            Sound* value);
    // Stores the clamped value under key and gives every sound of collection its volume.
    static void SaveValue(const std::string& key, SoundMap& collection, float value);
    // Clamps value to 0..1, stores and flushes it under key (unless key is empty), returns it.
    static float SaveSetting(const std::string& key, float value);
    // The global volume stored under key, brought into 0..1; `fallback` when it is missing or not
    // a number (a damaged store), so that a NaN never reaches the audio sources.
    static float StoredVolume(const std::string& key, float fallback);
    // The stored global volume of kind "Sound" ("sound_volume", 0.5 when unset).
    static float GlobalVolume();
    // Stores the global volume of kind "Sound" and applies it to every registered sound.
    static void GlobalVolume(float value);

    explicit Sound(float localVolume = 1);
    // This component's kind name.
    virtual std::string MyClassName() const;

    // Own volume, multiplied by the kind's global volume; set in the scene.
    float localVolume = 1;

    // The object's audio source, fetched on first use (added when the object has none).
    platform::AudioSource* AudioSource();
    // Plays the clip once, looping off; calls overlap.
    void PlayOneShot();
    // Plays the clip looped from its start, restarting it when it already plays.
    void PlayLooped();
    // As above, fading in from silence over fadeTime seconds of unscaled time.
    void PlayOneShot(float fadeTime);
    void PlayLooped(float fadeTime);
    // Starts the clip without touching the looping flag: looped replaces the source's playback,
    // otherwise the clip plays once on top of it.
    void Play(bool isLooped);
    // Stops at once.
    void Stop();
    // Fades out over fadeTime seconds of unscaled time, stops, and restores the volume.
    void Stop(float fadeTime);
    float LocalVolume() const { return localVolume; }
    // Stores the local volume and applies it with the kind's global volume.
    void LocalVolume(float value);
    // Sets the audio source's volume to localValue × globalValue.
    void SetAudioSource(float localValue, float globalValue);

    // Registers the sound, makes it 2D and silent at start, and applies its volume.
    void Awake() override;
    // Removes its registration.
    void OnDestroy() override;

  protected:
    // Creates the kind's entry in the table when it is missing (first use of a class).
    static void EnsureKind(const std::string& kind);
    // The global volume of this component's kind.
    virtual float KindGlobalVolume() const;
    // Registers under this component's kind with the object's name.
    void Register();

  private:
    void FadeIn(float fadeTime, bool looped);

    platform::Ref<platform::AudioSource> audioSource_;
    std::string registeredName_;
};

}  // namespace Template
