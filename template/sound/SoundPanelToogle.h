#pragma once
// Compact settings panel: one on/off toggle per kind (sound, music) that sets its global volume
// to 1 or 0, with optional knobs that slide to the toggle's on or off end.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace Template {

class SoundPanelToogle : public platform::Component {
  public:
    // On means audible.
    platform::Ref<platform::Toggle> SoundToogle;
    platform::Ref<platform::Toggle> MusicToogle;
    // Knobs inside the toggles, used when IsSwitch is set.
    platform::Ref<platform::Image> SoundSwitch;
    platform::Ref<platform::Image> MusicSwitch;
    bool IsSwitch = false;

    // Binds the toggles, then sets them from the stored volumes (which may fire them at once).
    void Awake() override;

  private:
    // Shows or reports the knob, binds the toggle to the kind's volume, sets its state.
    void Bind(platform::Toggle* toggle, platform::Image* knob, const char* knobName, bool music);
    // The knob's place for a state: at the toggle's on end, or mirrored at its off end.
    static void PlaceKnob(platform::RectTransform* toggleRect, platform::Image* knob, bool on);

    platform::Ref<platform::RectTransform> soundRect_;
    platform::Ref<platform::RectTransform> musicRect_;
};

}  // namespace Template
