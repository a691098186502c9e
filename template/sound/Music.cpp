/*
 * Gives music tracks their own kind in the sound table, with a separately stored global volume.
 * Playback, fades and removal come from Sound, which reaches this volume through KindGlobalVolume.
 */
#include "template/sound/Music.h"

#include "platform/audio/AudioSource.h"
#include "template/utils/Utils.h"

namespace Template {

namespace {
const char* const kMusicVolumeKey = "music_volume";
const float kMusicVolumeDefault = 1.0f;
}  // namespace

Music* Music::Get(const std::string& name) {
    // CheckSound throws for a kind that does not exist, so it is created first.
    EnsureKind(ClassName);
    if (CheckSound(ClassName, name)) return dynamic_cast<Music*>(Sounds()[ClassName][name].get());
    Utils::PrintErrorMessage(ClassName + " " + name + " not found");
    return nullptr;
}

float Music::GlobalVolume() {
    return StoredVolume(kMusicVolumeKey, kMusicVolumeDefault);
}

void Music::GlobalVolume(float value) {
    EnsureKind(ClassName);
    SaveValue(kMusicVolumeKey, Sounds()[ClassName], value);
}

Music::Music(float localVolume) : Sound(localVolume) {
    EnsureKind(ClassName);
}

std::string Music::MyClassName() const {
    return ClassName;
}

float Music::KindGlobalVolume() const {
    return GlobalVolume();
}

// Unlike Sound::Awake, this leaves playOnAwake and spatialBlend as the scene set them.
void Music::Awake() {
    Register();
    SetAudioSource(localVolume, GlobalVolume());
}

}  // namespace Template
