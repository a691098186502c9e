/*
 * Keeps a process-wide table of sound components by kind and object name, and plays each through
 * the audio source on its own object. Awake registers a component and sets its volume; OnDestroy
 * ends its fades and removes its entry. A new global volume is stored in the preferences first and
 * then pushed to the registered sounds of that kind, while a new local volume touches one source.
 */
#include "template/sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "template/utils/Utils.h"

namespace Template {

namespace {

const char* const kSoundVolumeKey = "sound_volume";
const float kSoundVolumeDefault = 0.5f;

// Throws for an unknown kind, where operator[] on the table would quietly add an empty one and
// hide a misspelt name.
Sound::SoundMap& Kind(const std::string& className) {
    auto& table = Sound::Sounds();
    auto it = table.find(className);
    if (it == table.end()) throw std::out_of_range("Sound kind not found: " + className);
    return it->second;
}

}  // namespace

std::map<std::string, Sound::SoundMap>& Sound::Sounds() {
    static std::map<std::string, SoundMap> table{{ClassName, {}}};
    return table;
}

void Sound::EnsureKind(const std::string& kind) {
    Sounds().try_emplace(kind);
}

Sound* Sound::Get(const std::string& name) {
    return GetSound(ClassName, name);
}

Sound* Sound::GetSound(const std::string& className, const std::string& soundName) {
    if (CheckSound(className, soundName)) return Kind(className)[soundName].get();
    Utils::PrintErrorMessage(ClassName + " " + soundName + " not found");
    return nullptr;
}

bool Sound::CheckSound(const std::string& className, const std::string& soundName) {
    const auto& kind = Kind(className);
    auto it = kind.find(soundName);
    // An entry whose component is gone counts as not registered, so GetSound reports it as not
    // found.
    return it != kind.end() && it->second;
}

void Sound::AddNewSound(const std::string& className, const std::string& soundName, Sound* value) {
    Kind(className).try_emplace(soundName, value);
}

void Sound::SaveValue(const std::string& key, SoundMap& collection, float value) {
    // The store and the sources share one clamped value: 1.4 is saved as 1, and a sound with local
    // volume 0.5 then plays at 0.5.
    const float clamped = SaveSetting(key, value);
    for (auto& [name, sound] : collection)
        if (sound) sound->SetAudioSource(sound->localVolume, clamped);
}

float Sound::SaveSetting(const std::string& key, float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (!key.empty()) {
        platform::Prefs::SetFloat(key, clamped);
        platform::Prefs::Save();
    }
    return clamped;
}

float Sound::StoredVolume(const std::string& key, float fallback) {
    const float v = platform::Prefs::GetFloat(key, fallback);
    // Tested before the clamp, whose comparisons are false for NaN and would let it through.
    if (std::isnan(v)) return fallback;
    return std::clamp(v, 0.0f, 1.0f);
}

float Sound::GlobalVolume() {
    const float v = StoredVolume(kSoundVolumeKey, kSoundVolumeDefault);
    KostylGlobalVolume = v;
    return v;
}

void Sound::GlobalVolume(float value) {
    SaveValue(kSoundVolumeKey, Kind(ClassName), value);
    // Takes the raw argument: after GlobalVolume(1.5) this holds 1.5 while the store has 1, until
    // the next read sets it to 1.
    KostylGlobalVolume = value;
}

Sound::Sound(float localVolume) : localVolume(localVolume) {
    EnsureKind(ClassName);
}

std::string Sound::MyClassName() const {
    return ClassName;
}

// Virtual so that LocalVolume, written once here, multiplies by the volume of the component's
// actual kind.
float Sound::KindGlobalVolume() const {
    return GlobalVolume();
}

platform::AudioSource* Sound::AudioSource() {
    if (!audioSource_) {
        auto* source = gameObject().GetComponent<platform::AudioSource>();
        // A sound object without a source still gets one, so a scene slip cannot take the game
        // down on the first play.
        if (!source) source = gameObject().AddComponent<platform::AudioSource>();
        audioSource_ = source;
    }
    return audioSource_.get();
}

void Sound::Register() {
    // The name is kept as it was at registration, so OnDestroy looks up the same key even if the
    // object is renamed.
    registeredName_ = gameObject().name();
    AddNewSound(MyClassName(), registeredName_, this);
}

void Sound::Awake() {
    Register();
    AudioSource()->playOnAwake(false);
    AudioSource()->spatialBlend(0);
    SetAudioSource(localVolume, GlobalVolume());
}

void Sound::OnDestroy() {
    // Fades carry this component as their target. Killing them comes before the early return, so
    // they end even for a sound that never registered.
    platform::Tween::Kill(this);
    if (registeredName_.empty()) return;
    // Only its own entry: a later object of the same name that never got in must not take out
    // the registration of the one that did.
    auto& kind = Kind(MyClassName());
    auto it = kind.find(registeredName_);
    // An entry whose reference already reads null is erased as well, since it no longer leads to a
    // component.
    if (it != kind.end() && (it->second.get() == this || !it->second)) kind.erase(it);
}

void Sound::SetAudioSource(float localValue, float globalValue) {
    // Local 0.8 and global 0.5 give 0.4.
    AudioSource()->volume(localValue * globalValue);
}

void Sound::LocalVolume(float value) {
    localVolume = value;
    SetAudioSource(value, KindGlobalVolume());
}

void Sound::Play(bool isLooped) {
    auto* source = AudioSource();
    if (isLooped)
        source->Play();
    else
        source->PlayOneShot(source->clip());
}

void Sound::PlayOneShot() {
    AudioSource()->loop(false);
    Play(false);
}

void Sound::PlayLooped() {
    AudioSource()->loop(true);
    Play(true);
}

void Sound::PlayOneShot(float fadeTime) {
    FadeIn(fadeTime, false);
}

void Sound::PlayLooped(float fadeTime) {
    FadeIn(fadeTime, true);
}

void Sound::FadeIn(float fadeTime, bool looped) {
    auto* source = AudioSource();
    source->loop(looped);
    // Read before the source is silenced, because this is the level the fade climbs to. Silencing
    // comes before Play so the clip does not start at full volume.
    const float target = source->volume();
    source->volume(0);
    Play(looped);
    // The tween holds a checked reference, as the source may be destroyed while the fade is
    // running.
    platform::Ref<platform::AudioSource> ref(source);
    platform::Tween::To(0.0f, target, fadeTime,
                        [ref](float v) {
                            if (ref) ref->volume(v);
                        })
        .SetUpdate(true)
        .SetTarget(this);
}

void Sound::Stop() {
    AudioSource()->Stop();
}

void Sound::Stop(float fadeTime) {
    auto* source = AudioSource();
    // Kept for the end of the fade; without it the source would stay at 0 and the next plain play
    // would be silent.
    const float remembered = source->volume();
    platform::Ref<platform::AudioSource> ref(source);
    platform::Tween::To(remembered, 0.0f, fadeTime,
                        [ref](float v) {
                            if (ref) ref->volume(v);
                        })
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([ref, remembered] {
            if (!ref) return;
            // Stopping comes before the volume is restored, otherwise the clip could be heard
            // again at its old level.
            ref->Stop();
            ref->volume(remembered);
        });
}

}  // namespace Template
