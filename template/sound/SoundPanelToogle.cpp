/*
 * Connects one on/off toggle per kind to that kind's global volume and moves an optional knob to
 * match. Awake works in a fixed order: it fetches the toggles' rectangles, which the callbacks
 * read, then subscribes, then sets the states from the store. Each toggle is handled separately,
 * so one can be unset while the other still works.
 */
#include "template/sound/SoundPanelToogle.h"

#include <string>

#include "platform/core/GameObject.h"
#include "template/sound/Music.h"
#include "template/sound/Sound.h"
#include "template/utils/Utils.h"

namespace Template {

namespace {

// Accepts null, so unset references can be passed straight in.
platform::RectTransform* RectOf(platform::Component* c) {
    return c ? c->gameObject().GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

void SoundPanelToogle::Awake() {
    soundRect_ = RectOf(SoundToogle.get());
    musicRect_ = RectOf(MusicToogle.get());
    Bind(SoundToogle.get(), SoundSwitch.get(), "SoundSwitch", false);
    Bind(MusicToogle.get(), MusicSwitch.get(), "MusicSwitch", true);
    // After the bindings: a toggle whose scene state differs from the store fires at once.
    if (SoundToogle) SoundToogle->isOn(Sound::GlobalVolume() != 0);
    // Any volume other than 0 shows as on, so a stored 0.3 does too.
    if (MusicToogle) MusicToogle->isOn(Music::GlobalVolume() != 0);
}

void SoundPanelToogle::Bind(platform::Toggle* toggle, platform::Image* knob, const char* knobName,
                            bool music) {
    if (knob) knob->gameObject().SetActive(IsSwitch);
    // A missing knob is only reported; the toggle is still bound below and controls the volume
    // without it.
    if (IsSwitch && !knob)
        Utils::PrintErrorMessage(
            std::string("Вы выбрали, что у туглов будет переключатель отдельно, но не добавили "
                        "его. (") +
            knobName + ")");
    if (!toggle) {
        Utils::PrintWarningMessage("SoundPanelToogle \"" + name() + "\": " +
                                       (music ? "MusicToogle" : "SoundToogle") + " is not set",
                                   Utils::PanelWarning);
        return;
    }
    // Held as a reference that is tested in the callback, since the knob may be destroyed before
    // the toggle.
    platform::Ref<platform::Image> knobRef(knob);
    platform::Ref<SoundPanelToogle> self(this);  // the toggle may outlive the panel
    toggle->onValueChanged.Subscribe([self, knobRef, music](bool on) {
        if (!self) return;
        if (music)
            Music::GlobalVolume(on ? 1.0f : 0.0f);
        else
            Sound::GlobalVolume(on ? 1.0f : 0.0f);
        if (knobRef)
            PlaceKnob((music ? self->musicRect_ : self->soundRect_).get(), knobRef.get(), on);
    });
}

void SoundPanelToogle::PlaceKnob(platform::RectTransform* toggleRect, platform::Image* knob,
                                 bool on) {
    auto* knobRect = RectOf(knob);
    if (!knobRect) return;
    const float toggleWidth = toggleRect ? toggleRect->sizeDelta.x : 0.0f;
    // Half the toggle's width less half the knob's, so the knob's edge meets the toggle's edge. A
    // toggle 100 wide with a knob 40 wide gives 50 - 20 = 30: the knob sits at 30 when on and -30
    // when off.
    const platform::Vector2 end(toggleWidth / 2 - knobRect->sizeDelta.x / 2, 0);
    knobRect->anchoredPosition = on ? end : -end;
}

}  // namespace Template
