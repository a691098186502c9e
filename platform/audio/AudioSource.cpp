/*
 * Turns one component's settings into backend voices and keeps those voices in step with it. Play
 * and PlayOneShot build a VoiceSettings, hand it to the current backend and remember the id that
 * comes back. The setters below go through Refresh, which rebuilds the settings and sends them to
 * the voices still alive. A remembered id is only a hint until Prune has checked it against the
 * backend and its generation, so pruning comes before an id is handed to the backend.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

void AudioSource::volume(float value) {
    volume_ = Clamp01(value);
    Refresh();
}

void AudioSource::pitch(float value) {
    pitch_ = std::isfinite(value) ? value : 1.0f;
    Refresh();
}

void AudioSource::loop(bool value) {
    loop_ = value;
    Refresh();
}

void AudioSource::spatialBlend(float value) {
    spatialBlend_ = Clamp01(value);
    Refresh();
}

void AudioSource::mute(bool value) {
    mute_ = value;
    Refresh();
}

bool AudioSource::isPlaying() const {
    Prune();
    return main_ != 0 || !oneShots_.empty();
}

VoiceSettings AudioSource::SettingsFor(const std::string& clip, float scale, bool loop) const {
    VoiceSettings s;
    s.clip = clip;
    // A one-shot's scale may exceed 1 and lift a quiet source, but the product stops at full
    // volume: 0.5 × 3 gives 1, 0.5 × 0.5 gives 0.25.
    s.volume = mute_ ? 0.0f : std::min(1.0f, volume_ * scale);
    s.pitch = pitch_;
    s.loop = loop;
    s.spatialBlend = spatialBlend_;
    s.position = transform().position();
    return s;
}

void AudioSource::Prune() const {
    if (main_ == 0 && oneShots_.empty()) return;
    // A new backend may hand out the same ids again, so the old ones are dropped without asking it
    // about them.
    if (generation_ != Audio::Generation()) {
        main_ = 0;
        oneShots_.clear();
        return;
    }
    auto& backend = Audio::Backend();
    if (main_ != 0 && !backend.IsPlaying(main_)) main_ = 0;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const OneShot& o) { return !backend.IsPlaying(o.id); }),
                    oneShots_.end());
}

void AudioSource::Refresh() {
    Prune();
    if (main_ == 0 && oneShots_.empty()) return;
    auto& backend = Audio::Backend();
    if (main_ != 0) backend.UpdateVoice(main_, SettingsFor(clip_, 1, loop_));
    for (const auto& o : oneShots_) backend.UpdateVoice(o.id, SettingsFor(o.clip, o.scale, false));
}

bool AudioSource::CanPlay(const char* verb) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource: ") + verb + " on the disabled audio source of \"" +
                      name() + "\" is ignored");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    // Has to run before generation_ is stamped below: ids of a replaced backend would otherwise
    // pass for live ones, and Stop could end another source's voice.
    Prune();
    auto& backend = Audio::Backend();
    if (main_ != 0) backend.Stop(main_);
    main_ = 0;
    generation_ = Audio::Generation();
    if (clip_.empty()) return;  // nothing to play, as with a source that has no clip
    main_ = backend.Play(SettingsFor(clip_, 1, loop_), false);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (clipName.empty()) {
        Debug::LogWarning("AudioSource: PlayOneShot without a clip on \"" + name() + "\"");
        return;
    }
    Prune();
    generation_ = Audio::Generation();
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    VoiceId id = Audio::Backend().Play(SettingsFor(clipName, scale, false), true);
    oneShots_.push_back({id, clipName, scale});
}

void AudioSource::Stop() {
    Prune();
    if (main_ == 0 && oneShots_.empty()) return;
    auto& backend = Audio::Backend();
    if (main_ != 0) backend.Stop(main_);
    for (const auto& o : oneShots_) backend.Stop(o.id);
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::Start() {
    // From now on OnEnable may start the clip itself, which covers later disabling and enabling.
    started_ = true;
    if (playOnAwake_) Play();
}

void AudioSource::OnEnable() {
    // The first enable waits for Start, so that siblings can still turn playOnAwake off.
    if (started_ && playOnAwake_) Play();
}

// Reads the ids unpruned as a cheap test; Refresh prunes before it sends anything.
void AudioSource::LateUpdate() {
    // Positional voices follow the object.
    if (spatialBlend_ > 0 && (main_ != 0 || !oneShots_.empty())) Refresh();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace platform
