/*
 * Drives the two settings panels, one with sliders and mute toggles and one with on/off switches,
 * through UI components, and checks what reaches the preference store. A test puts volumes into
 * Prefs, builds the controls, wakes the panel and then changes a control as a player would. Prefs
 * must be filled before the panel is built, because the first expectations are about what it found
 * on waking. The store is shared by the whole process, so the fixture reopens it after each test.
 */
#include <gmock/gmock.h>

#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "template/sound/Music.h"
#include "template/sound/Sound.h"
#include "template/sound/SoundPanel.h"
#include "template/sound/SoundPanelToogle.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using platform::GameObject;
using platform::LogType;
using platform::Prefs;

class SoundPanelTest : public TemplateTest {
  protected:
    // PanelWithoutItsControlsStaysIdle expects no sound_volume key at all, so volumes written by
    // one test must not reach the next.
    void TearDown() override {
        TemplateTest::TearDown();
        Prefs::OpenMemory();
    }
    template <typename T>
    T* Ui(const std::string& name, float width = 100) {
        auto* go = GameObject::Create(name);
        // The width counts only for the switch panel, where the knob's resting place depends on
        // the widths of toggle and knob.
        go->AddComponent<platform::RectTransform>()->sizeDelta = {width, 40};
        return go->AddComponent<T>();
    }
    // The panel wakes once its fields are set, as a scene object would.
    template <typename T, typename Setup>
    T* Panel(Setup&& setup) {
        auto* go = GameObject::Create("Settings");
        // On an active object AddComponent would wake the panel at once, with its control fields
        // still empty.
        go->SetActive(false);
        auto* panel = go->AddComponent<T>();
        setup(*panel);
        go->SetActive(true);
        return panel;
    }
};

TEST_F(SoundPanelTest, PanelShowsTheStoredVolumesAndTogglesMatchThem) {
    Prefs::SetFloat("sound_volume", 0.7f);
    Prefs::SetFloat("music_volume", 0.0f);
    auto* panel = Panel<SoundPanel>([&](SoundPanel& p) {
        p.SoundSlider = Ui<platform::Slider>("SoundSlider");
        p.MusicSlider = Ui<platform::Slider>("MusicSlider");
        p.SoundToogle = Ui<platform::Toggle>("SoundToogle");
        p.MusicToogle = Ui<platform::Toggle>("MusicToogle");
    });
    EXPECT_FLOAT_EQ(panel->SoundSlider->value(), 0.7f);
    EXPECT_FLOAT_EQ(panel->MusicSlider->value(), 0.0f);
    // Toggle and flag are opposites: a stored 0.7 gives IsOnSound true with the toggle off, a
    // stored 0 gives IsOnMusic false with the toggle on.
    EXPECT_TRUE(panel->IsOnSound);
    EXPECT_FALSE(panel->SoundToogle->isOn());
    EXPECT_FALSE(panel->IsOnMusic);
    EXPECT_TRUE(panel->MusicToogle->isOn());  // muted

    panel->MusicSlider->value(0.4f);  // dragging the slider up unmutes
    EXPECT_TRUE(panel->IsOnMusic);
    EXPECT_FALSE(panel->MusicToogle->isOn());
    EXPECT_FLOAT_EQ(Prefs::GetFloat("music_volume"), 0.4f);
}

TEST_F(SoundPanelTest, MuteToggleRemembersTheVolumeAndBringsItBack) {
    Prefs::SetFloat("sound_volume", 0.7f);
    auto* panel = Panel<SoundPanel>([&](SoundPanel& p) {
        p.SoundSlider = Ui<platform::Slider>("SoundSlider");
        p.MusicSlider = Ui<platform::Slider>("MusicSlider");
        p.SoundToogle = Ui<platform::Toggle>("SoundToogle");
        p.MusicToogle = Ui<platform::Toggle>("MusicToogle");
    });
    // Changing the toggle from code runs the same handler as a tap, so slider, store and
    // remembered volume all follow from this one call.
    panel->SoundToogle->isOn(true);  // the player taps mute
    EXPECT_FLOAT_EQ(panel->SoundSlider->value(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sound_volume", -1), 0);
    // While muted the store holds 0, so the 0.7 needed for unmuting survives only in SoundVolume.
    EXPECT_FLOAT_EQ(panel->SoundVolume, 0.7f);
    panel->SoundToogle->isOn(false);
    EXPECT_FLOAT_EQ(panel->SoundSlider->value(), 0.7f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sound_volume"), 0.7f);
    EXPECT_TRUE(panel->IsOnSound);
}

TEST_F(SoundPanelTest, PanelWithoutItsControlsStaysIdle) {
    Panel<SoundPanel>([](SoundPanel&) {});
    EXPECT_TRUE(Logged(LogType::Warning, "is not set"));
    // An idle panel must not write a default volume either, or a fresh store would look as if the
    // player had chosen one.
    EXPECT_FALSE(Prefs::HasKey("sound_volume"));
}

TEST_F(SoundPanelTest, SwitchesSetFullOrNoVolumeAndSlideTheirKnobs) {
    Prefs::SetFloat("sound_volume", 0.5f);
    auto* panel = Panel<SoundPanelToogle>([&](SoundPanelToogle& p) {
        p.IsSwitch = true;
        p.SoundToogle = Ui<platform::Toggle>("SoundToogle", 100);
        p.MusicToogle = Ui<platform::Toggle>("MusicToogle", 100);
        p.SoundSwitch = Ui<platform::Image>("SoundKnob", 40);
        p.MusicSwitch = Ui<platform::Image>("MusicKnob", 40);
    });
    // A stored 0.5 with a toggle that starts off becomes 1.
    EXPECT_TRUE(panel->SoundToogle->isOn());
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sound_volume"), 1.0f);
    auto knob = [](platform::Image* i) {
        return i->gameObject().GetComponent<platform::RectTransform>()->anchoredPosition;
    };
    // The knob moves by half the difference of the widths: (100 - 40) / 2 = 30, to the right when
    // on and to the left when off.
    EXPECT_EQ(knob(panel->SoundSwitch.get()), platform::Vector2(30, 0));
    EXPECT_TRUE(panel->SoundSwitch->gameObject().activeSelf());

    panel->SoundToogle->isOn(false);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sound_volume", -1), 0.0f);
    EXPECT_EQ(knob(panel->SoundSwitch.get()), platform::Vector2(-30, 0));
    // Music was unset (1) and the toggle already matches after it went on.
    EXPECT_TRUE(panel->MusicToogle->isOn());
    EXPECT_FLOAT_EQ(Music::GlobalVolume(), 1.0f);
}

TEST_F(SoundPanelTest, MissingKnobIsReportedAndUnusedKnobsHidden) {
    auto* hidden = Panel<SoundPanelToogle>([&](SoundPanelToogle& p) {
        p.SoundToogle = Ui<platform::Toggle>("SoundToogle");
        p.MusicToogle = Ui<platform::Toggle>("MusicToogle");
        p.SoundSwitch = Ui<platform::Image>("SoundKnob", 40);
    });
    // IsSwitch is left at its default here, so a knob that was supplied is switched off instead of
    // placed.
    EXPECT_FALSE(hidden->SoundSwitch->gameObject().activeSelf());
    Panel<SoundPanelToogle>([&](SoundPanelToogle& p) {
        p.IsSwitch = true;
        p.SoundToogle = Ui<platform::Toggle>("SoundToogle2");
        p.MusicToogle = Ui<platform::Toggle>("MusicToogle2");
        p.SoundSwitch = Ui<platform::Image>("SoundKnob2", 40);
    });
    // Both panels lack MusicSwitch, yet exactly one error is expected: the knob is required only
    // when IsSwitch is set.
    EXPECT_THAT(Lines(LogType::Error),
                ::testing::ElementsAre("Вы выбрали, что у туглов будет переключатель отдельно, "
                                       "но не добавили его. (MusicSwitch)"));
}

}  // namespace
}  // namespace Template
