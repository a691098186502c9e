/*
 * Drives AudioSource and AudioListener against the headless backend and inspects the voices it
 * keeps. A test makes a started source, plays clips or one-shots through it, and moves time on
 * with Frames, which is what ends a voice. Source settings, global pause and master volume are
 * checked where they arrive, in the backend. Time stands still between Frames calls, so short
 * clips stay available for inspection until the next one.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/GameObject.h"
#include "tests/support/HeadlessEngine.h"

namespace platform {
namespace {

class AudioTest : public HeadlessEngineTest {
  protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // Audio holds the backend and this pointer only borrows it. After Audio::UseBackend it no
        // longer names the current one, so the tests that swap backends ask Audio::Headless()
        // again.
        backend = Audio::Headless();
        backend->RegisterClip("theme", 1.0f);
        backend->RegisterClip("click", 0.25f);
    }
    // A started source on its own object, not playing.
    AudioSource* MakeSource(const std::string& clip, bool loop = false) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        // Set before the frame below, in which the source starts and would otherwise begin to play
        // by itself.
        s->playOnAwake(false);
        s->clip(clip);
        s->loop(loop);
        Frames(1, 0.01);
        return s;
    }
    // Finds the first voice with the clip, so it suits tests that have one voice per clip, and
    // that voice must exist. The reference points into the backend's own list; call again after a
    // change instead of keeping it.
    const HeadlessAudioBackend::Voice& OnlyVoice(const std::string& clip) {
        auto& v = backend->Voices();
        auto it =
            std::find_if(v.begin(), v.end(), [&](auto& x) { return x.settings.clip == clip; });
        EXPECT_NE(it, v.end()) << clip;
        return *it;
    }

    HeadlessAudioBackend* backend = nullptr;
};

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClip) {
    auto* s = MakeSource("theme", true);
    s->volume(0.8f);
    s->Play();
    s->PlayOneShot("click", 0.5f);
    s->PlayOneShot("click", 0.5f);
    s->PlayOneShot("click");
    EXPECT_EQ(backend->PlayingCount("click"), 3);
    EXPECT_EQ(backend->PlayingCount("theme"), 1);
    EXPECT_EQ(backend->OneShotCount(), 3);
    // Voices are listed in the order they were started: 0 is the theme, 1 the first click. Its
    // volume is the source's 0.8 times the one-shot's 0.5, which makes 0.4.
    EXPECT_FLOAT_EQ(backend->Voices()[1].settings.volume, 0.4f);
    EXPECT_FALSE(backend->Voices()[1].settings.loop);  // a one-shot never loops
    EXPECT_TRUE(backend->Voices()[0].settings.loop);

    Frames(1, 0.3);  // the clicks are over, the looped theme goes on
    EXPECT_EQ(backend->PlayingCount("click"), 0);
    EXPECT_TRUE(s->isPlaying());
}

// A second Play rewinds the clip instead of adding a voice, so one theme remains, at position 0.
// Stop ends the one-shots as well as the clip.
TEST_F(AudioTest, PlayRestartsTheClipAndStopEndsEverything) {
    auto* s = MakeSource("theme");
    s->Play();
    Frames(1, 0.5);
    s->Play();
    ASSERT_EQ(backend->PlayingCount("theme"), 1);
    EXPECT_FLOAT_EQ(OnlyVoice("theme").position, 0);
    s->PlayOneShot("click");
    s->Stop();
    EXPECT_EQ(backend->PlayingCount(), 0);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VoiceEndsAfterItsClipLengthAtItsPitch) {
    struct Case {
        std::string clip;
        bool loop;
        float pitch;
        double seconds;
        bool playing;
    };
    const Case cases[] = {
        {"theme", false, 1, 0.9, true},    {"theme", false, 1, 1.1, false},
        {"theme", false, 2, 0.6, false},   {"theme", true, 1, 5.0, true},
        {"unknown", false, 1, 0.1, false}, {"unknown", true, 1, 5.0, true},
    };
    for (const auto& c : cases) {
        auto* s = MakeSource(c.clip, c.loop);
        s->pitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        Frames(1, c.seconds);
        EXPECT_EQ(s->isPlaying(), c.playing)
            << c.clip << " loop " << c.loop << " pitch " << c.pitch;
        s->Stop();
    }
}

TEST_F(AudioTest, PlayingVoicesFollowTheSourceSettings) {
    auto* s = MakeSource("theme", true);
    s->Play();
    s->PlayOneShot("click", 0.5f);
    s->volume(0.6f);
    s->pitch(1.5f);
    EXPECT_FLOAT_EQ(OnlyVoice("theme").settings.volume, 0.6f);
    // A one-shot keeps its own scale when the source volume changes: 0.6 times 0.5 gives 0.3.
    EXPECT_FLOAT_EQ(OnlyVoice("click").settings.volume, 0.3f);
    EXPECT_FLOAT_EQ(OnlyVoice("click").settings.pitch, 1.5f);
    s->mute(true);
    EXPECT_FLOAT_EQ(OnlyVoice("theme").settings.volume, 0);
    EXPECT_FLOAT_EQ(OnlyVoice("click").settings.volume, 0);
    s->mute(false);
    s->loop(false);
    EXPECT_FALSE(OnlyVoice("theme").settings.loop);
    // Muting silences the voices without losing the source's volume, which comes back when it is
    // lifted.
    EXPECT_FLOAT_EQ(OnlyVoice("theme").settings.volume, 0.6f);

    s->volume(1.5f);
    EXPECT_FLOAT_EQ(s->volume(), 1);
    s->volume(-1);
    EXPECT_FLOAT_EQ(s->volume(), 0);
    s->spatialBlend(1);
    EXPECT_FLOAT_EQ(OnlyVoice("theme").settings.spatialBlend, 1);
}

TEST_F(AudioTest, GlobalPauseHoldsVoicesAndResumesThem) {
    auto* s = MakeSource("theme");
    s->Play();
    Frames(1, 0.25);
    AudioListener::pause(true);
    EXPECT_TRUE(backend->paused());
    s->PlayOneShot("click");  // started during the pause, held as well
    Frames(4, 1.0);
    EXPECT_TRUE(s->isPlaying());
    // The theme stays at 0.25 however much time passes. After the pause 0.5 seconds bring it to
    // 0.75 and finish the 0.25-second click; another 0.5 carry the theme past its end at 1.
    EXPECT_FLOAT_EQ(OnlyVoice("theme").position, 0.25f);
    EXPECT_EQ(backend->PlayingCount("click"), 1);

    AudioListener::pause(false);
    Frames(1, 0.5);
    EXPECT_EQ(backend->PlayingCount("click"), 0);
    EXPECT_FLOAT_EQ(OnlyVoice("theme").position, 0.75f);
    Frames(1, 0.5);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndReachesTheBackend) {
    AudioListener::volume(0.3f);
    EXPECT_FLOAT_EQ(backend->masterVolume(), 0.3f);
    AudioListener::volume(7);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    // A new backend takes over the listener's state.
    AudioListener::volume(0.2f);
    AudioListener::pause(true);
    Audio::UseBackend(std::make_unique<HeadlessAudioBackend>());
    EXPECT_TRUE(Audio::Headless()->paused());
    EXPECT_FLOAT_EQ(Audio::Headless()->masterVolume(), 0.2f);
}

// Both sources may hold the same voice number, each from a different backend. If the old source
// went by the number alone, it would report the other's voice as its own and its Stop would
// silence it.
TEST_F(AudioTest, VoicesOfAReplacedBackendAreForgotten) {
    auto* s = MakeSource("theme", true);
    s->Play();
    Audio::UseBackend(std::make_unique<HeadlessAudioBackend>());
    auto* fresh = Audio::Headless();
    auto* other = MakeSource("click", true);
    other->Play();  // takes the first voice id of the new backend
    EXPECT_FALSE(s->isPlaying());
    s->Stop();
    EXPECT_EQ(fresh->PlayingCount(), 1);
}

// A source plays on awake unless told otherwise, but not until its first frame. That leaves time
// after AddComponent to set the clip or switch the option off.
TEST_F(AudioTest, PlayOnAwakeWaitsForStartSoSiblingsCanTurnItOff) {
    auto* go = GameObject::Create("ambience");
    auto* s = go->AddComponent<AudioSource>();
    s->clip("theme");
    s->loop(true);
    EXPECT_FALSE(s->isPlaying());
    Frames(1, 0.01);
    EXPECT_TRUE(s->isPlaying());

    auto* quiet = GameObject::Create("quiet")->AddComponent<AudioSource>();
    quiet->clip("theme");
    quiet->playOnAwake(false);
    Frames(1, 0.01);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioTest, DisabledSourceFallsSilentAndIgnoresPlay) {
    auto* s = MakeSource("theme", true);
    s->Play();
    s->enabled(false);
    EXPECT_EQ(backend->PlayingCount(), 0);
    s->Play();
    s->PlayOneShot("click");
    EXPECT_EQ(backend->PlayingCount(), 0);
    // One warning for the ignored Play and one for the ignored PlayOneShot.
    EXPECT_EQ(Lines(LogType::Warning).size(), 2u);

    // MakeSource turned this off, and it is what makes the source play again on being enabled.
    s->playOnAwake(true);
    s->enabled(true);  // enabled again, it plays at once
    EXPECT_EQ(backend->PlayingCount("theme"), 1);
    GameObject::Destroy(&s->gameObject());
    Frames(1, 0.01);
    EXPECT_EQ(backend->PlayingCount(), 0);
}

}  // namespace
}  // namespace platform
