#pragma once
// Settings panel with a volume slider and a mute toggle for each kind (sound, music), bound to
// the stored global volumes. Muting remembers the volume; unmuting brings it back.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace Template {

class SoundPanel : public platform::Component {
  public:
    // Volume sliders, 0 to 1.
    platform::Ref<platform::Slider> SoundSlider;
    platform::Ref<platform::Slider> MusicSlider;
    // Mute toggles: on means muted.
    platform::Ref<platform::Toggle> SoundToogle;
    platform::Ref<platform::Toggle> MusicToogle;
    // The volume to return to when a mute toggle is switched off.
    float SoundVolume = 0;
    float MusicVolume = 0;
    // Whether each kind is audible.
    bool IsOnSound = false;
    bool IsOnMusic = false;

    // Shows the stored volumes and binds the sliders and toggles to them.
    void Awake() override;
    // Unbinds from the sliders and toggles, which may outlive the panel.
    void OnDestroy() override;

  private:
    void OnSoundSlider(float v);
    void OnMusicSlider(float v);
    void OnSoundToogle(bool on);
    void OnMusicToogle(bool on);
};

}  // namespace Template
