/*
 * Simulates playback as a list of voices with a clock and no output. Play appends a voice,
 * UpdateVoice and Stop find it by id, and Update moves the positions and drops voices that ran
 * out. A voice therefore counts as playing exactly as long as it is in the list, which is all
 * IsPlaying checks.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace platform {

void HeadlessAudioBackend::RegisterClip(const std::string& name, float seconds) {
    clips_[name] = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

float HeadlessAudioBackend::ClipLength(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second;
}

// The pointer goes into voices_, so use it only until the next Play, Stop or Update.
const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

HeadlessAudioBackend::Voice* HeadlessAudioBackend::FindMutable(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

int HeadlessAudioBackend::PlayingCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return clip.empty() || v.settings.clip == clip;
    }));
}

VoiceId HeadlessAudioBackend::Play(const VoiceSettings& settings, bool oneShot) {
    Voice v;
    v.id = ++lastId_;
    v.settings = settings;
    v.oneShot = oneShot;
    voices_.push_back(v);
    ++started_;
    if (oneShot) ++oneShots_;
    return v.id;
}

void HeadlessAudioBackend::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
    if (Voice* v = FindMutable(id)) v->settings = settings;
}

void HeadlessAudioBackend::Stop(VoiceId id) {
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; }),
        voices_.end());
}

bool HeadlessAudioBackend::IsPlaying(VoiceId id) const {
    return Find(id) != nullptr;
}

void HeadlessAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
}

void HeadlessAudioBackend::SetMasterVolume(float volume) {
    masterVolume_ = volume;
}

void HeadlessAudioBackend::Update(float seconds) {
    // Written as a negation so that NaN seconds also leave the voices alone.
    if (paused_ || !(seconds > 0)) return;
    for (auto& v : voices_) {
        // Pitch is playback speed: a clip at pitch 2 is through in half the time.
        v.position += seconds * std::fabs(v.settings.pitch);
        const float length = ClipLength(v.settings.clip);
        // The length check keeps fmod from turning the position into NaN; a 2 s loop at 2.5 s
        // wraps to 0.5 s.
        if (v.settings.loop && length > 0) v.position = std::fmod(v.position, length);
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) {
                                     // An unregistered clip (0 s) ends at its first advancing
                                     // update even at pitch 0, where a clip with a length would
                                     // never end.
                                     return !v.settings.loop &&
                                            v.position >= ClipLength(v.settings.clip);
                                 }),
                  voices_.end());
}

}  // namespace platform
