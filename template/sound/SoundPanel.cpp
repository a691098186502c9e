/*
 * Keeps each kind's slider, mute toggle and stored volume in step. The slider handlers are where
 * volumes get stored; the toggle handlers only move a slider and leave the rest to its handler.
 * Since a slider also sets its toggle, the two could call each other in a circle, and the IsOn
 * flags break it.
 */
#include "template/sound/SoundPanel.h"

#include "template/sound/Music.h"
#include "template/sound/Sound.h"
#include "template/utils/Utils.h"

namespace Template {

void SoundPanel::Awake() {
    if (!SoundSlider || !MusicSlider || !SoundToogle || !MusicToogle) {
        Utils::PrintWarningMessage(
            "SoundPanel \"" + name() + "\": a slider or a toggle is not set, the panel is idle",
            Utils::PanelWarning);
        return;
    }
    SoundSlider->value(Sound::GlobalVolume());
    MusicSlider->value(Music::GlobalVolume());
    IsOnSound = !SoundToogle->isOn();
    IsOnMusic = !MusicToogle->isOn();

    SoundSlider->onValueChanged.Subscribe(this, &SoundPanel::OnSoundSlider);
    MusicSlider->onValueChanged.Subscribe(this, &SoundPanel::OnMusicSlider);
    // Once with the stored volumes, so that the toggles match them.
    SoundSlider->onValueChanged.Invoke(Sound::GlobalVolume());
    MusicSlider->onValueChanged.Invoke(Music::GlobalVolume());

    // Subscribed last, so the toggle states set by the two calls above do not reach these
    // handlers.
    SoundToogle->onValueChanged.Subscribe(this, &SoundPanel::OnSoundToogle);
    MusicToogle->onValueChanged.Subscribe(this, &SoundPanel::OnMusicToogle);
}

void SoundPanel::OnDestroy() {
    if (SoundSlider) SoundSlider->onValueChanged.Unsubscribe(this, &SoundPanel::OnSoundSlider);
    if (MusicSlider) MusicSlider->onValueChanged.Unsubscribe(this, &SoundPanel::OnMusicSlider);
    if (SoundToogle) SoundToogle->onValueChanged.Unsubscribe(this, &SoundPanel::OnSoundToogle);
    if (MusicToogle) MusicToogle->onValueChanged.Unsubscribe(this, &SoundPanel::OnMusicToogle);
}

void SoundPanel::OnSoundSlider(float v) {
    // The flag must change before the toggle does. With the slider at 0.3 the flag becomes true
    // and the toggle is set to false, so the toggle's handler sees them differ and returns.
    IsOnSound = v > 0;
    SoundToogle->isOn(!IsOnSound);
    Sound::GlobalVolume(v);
}

void SoundPanel::OnMusicSlider(float v) {
    IsOnMusic = v > 0;
    MusicToogle->isOn(!IsOnMusic);
    Music::GlobalVolume(v);
}

// A toggle change made by the slider's handler finds the flag already flipped and is ignored;
// only a user's tap gets here with the flag equal to the new state.
void SoundPanel::OnSoundToogle(bool on) {
    if (IsOnSound != on) return;
    if (on) {
        // Read before the slider moves, because moving it to 0 stores 0. Muting at 0.7 remembers
        // 0.7, and the slider's handler then clears the flag; switching the toggle off finds both
        // false and puts the slider back to 0.7.
        SoundVolume = Sound::GlobalVolume();
        SoundSlider->value(0);
    } else {
        SoundSlider->value(SoundVolume);
    }
}

void SoundPanel::OnMusicToogle(bool on) {
    if (IsOnMusic != on) return;
    if (on) {
        // Music has its own flag and remembered volume, so muting one kind leaves the other alone.
        MusicVolume = Music::GlobalVolume();
        MusicSlider->value(0);
    } else {
        MusicSlider->value(MusicVolume);
    }
}

}  // namespace Template
