/*
 * Exercises the Sound and Music components on a headless engine: their volumes, the lookup by kind
 * and name, and one-shot, looped and faded playback. The fixture puts an in-memory store under
 * Prefs and registers two clips, and Make builds an object with a source and a component on it.
 * The volume expected on a source is the component's local volume times the global volume of its
 * kind, stored as sound_volume or music_volume; with nothing stored, sounds use 0.5 and music 1.
 * Fades and destroyed objects are checked only after the tests have stepped frames.
 */
#include <gmock/gmock.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "template/sound/Music.h"
#include "template/sound/Sound.h"
#include "tests/template/TemplateFixture.h"

namespace Template {
namespace {

using platform::AudioSource;
using platform::GameObject;
using platform::LogType;
using platform::Prefs;
using ::testing::ElementsAre;

// Keeps the store in memory and notes every key that reached a commit.
class RecordingPrefs : public platform::IPrefsBackend {
  public:
    // The vector is borrowed, so it must outlive the backend. The fixture keeps it as a member and
    // closes Prefs in TearDown, before the members are destroyed.
    explicit RecordingPrefs(std::vector<std::string>* committed) : committed_(committed) {}
    void LoadAll(const std::function<void(const std::string&, const Value&)>&) override {}
    // Keys are appended in commit order and repeats are kept, so a test that compares the whole
    // list also notices an extra commit.
    bool Commit(const std::vector<std::pair<std::string, const Value*>>& upserts,
                const std::vector<std::string>&, bool) override {
        for (const auto& u : upserts) committed_->push_back(u.first);
        return true;
    }

  private:
    std::vector<std::string>* committed_;
};

class SoundTest : public TemplateTest {
  protected:
    // The engine comes up first, then the store, then the clips, so all three are in place before
    // a test wakes its first sound component.
    void SetUp() override {
        TemplateTest::SetUp();
        Prefs::Open(std::make_unique<RecordingPrefs>(&committed));
        audio = platform::Audio::Headless();
        audio->RegisterClip("click", 0.5f);
        audio->RegisterClip("theme", 10.0f);
    }
    // The engine goes down while the store is still open; closing Prefs first would leave
    // components without it during their teardown.
    void TearDown() override {
        TemplateTest::TearDown();
        Prefs::Close();
    }
    // A scene object with an audio source playing clip, then the sound component T on it.
    template <typename T = Sound>
    T* Make(const std::string& name, const std::string& clip, float localVolume = 1) {
        // The source and its clip are in place before T is added, so the component wakes on a
        // source that already exists.
        auto* go = GameObject::Create(name);
        auto* source = go->AddComponent<AudioSource>();
        source->clip(clip);
        return go->AddComponent<T>(localVolume);
    }

    std::vector<std::string> committed;
    // Borrowed from platform::Audio in SetUp and not deleted here.
    platform::HeadlessAudioBackend* audio = nullptr;
};

TEST_F(SoundTest, FreshStorePlaysSoundsAtHalfAndMusicAtFullVolume) {
    auto* click = Make("Click", "click");
    auto* theme = Make<Music>("Theme", "theme", 0.8f);
    // With nothing stored, the sound gets 1 * 0.5 = 0.5 and the music 0.8 * 1 = 0.8.
    EXPECT_FLOAT_EQ(click->AudioSource()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(theme->AudioSource()->volume(), 0.8f);
    EXPECT_FLOAT_EQ(Sound::KostylGlobalVolume, 0.5f);
    EXPECT_EQ(Sound::Get("Click"), click);
    EXPECT_EQ(Music::Get("Theme"), theme);
    EXPECT_TRUE(Sound::CheckSound("Music", "Theme"));
    EXPECT_FALSE(Sound::CheckSound("Sound", "Theme"));
}

TEST_F(SoundTest, SoundsWakeSilentAnd2DWhileMusicStartsByItself) {
    auto* go = GameObject::Create("Click");
    auto* source = go->AddComponent<AudioSource>();
    source->clip("click");
    // Set to fully 3D before the Sound is added, so that the 0 expected below can only come from
    // the component.
    source->spatialBlend(1);
    go->AddComponent<Sound>();
    auto* theme = Make<Music>("Theme", "theme");
    Frame();
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(theme->AudioSource()->isPlaying());
}

TEST_F(SoundTest, UnknownNamesAreLoggedAndTheCallerCarriesOn) {
    Make<Music>("Theme", "theme");
    // The name exists, but as music: the two kinds are looked up separately, so the sound lookup
    // misses and logs.
    EXPECT_EQ(Sound::Get("Theme"), nullptr);
    EXPECT_EQ(Music::Get("Nope"), nullptr);
    EXPECT_EQ(Sound::GetSound("Music", "Gone"), nullptr);
    EXPECT_THAT(Lines(LogType::Error), ElementsAre("Sound Theme not found", "Music Nope not found",
                                                   "Sound Gone not found"));
    // A missing name gives null and a log line, whereas an unknown kind throws, both on lookup and
    // on registration.
    EXPECT_THROW(Sound::GetSound("Voice", "Theme"), std::out_of_range);
    EXPECT_THROW(Sound::AddNewSound("Voice", "x", nullptr), std::out_of_range);
}

TEST_F(SoundTest, GlobalVolumeIsClampedStoredFlushedAndApplied) {
    auto* a = Make("Click", "click");
    auto* b = Make("Coin", "click", 0.5f);
    auto* theme = Make<Music>("Theme", "theme", 0.5f);
    // 1.5 is clamped to 1.0 for the store and the sources, giving 1 * 1 = 1 and 0.5 * 1 = 0.5,
    // while KostylGlobalVolume keeps the raw 1.5.
    Sound::GlobalVolume(1.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sound_volume"), 1.0f);
    EXPECT_THAT(committed, ElementsAre("sound_volume"));  // flushed right away
    EXPECT_FLOAT_EQ(a->AudioSource()->volume(), 1.0f);
    EXPECT_FLOAT_EQ(b->AudioSource()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(Sound::KostylGlobalVolume, 1.5f);
    EXPECT_FLOAT_EQ(theme->AudioSource()->volume(), 0.5f);  // music has its own volume

    // -2 is clamped to 0. Setting the music volume leaves the sound sources and KostylGlobalVolume
    // as they were.
    Music::GlobalVolume(-2);
    EXPECT_FLOAT_EQ(Music::GlobalVolume(), 0);
    EXPECT_FLOAT_EQ(theme->AudioSource()->volume(), 0);
    EXPECT_FLOAT_EQ(a->AudioSource()->volume(), 1.0f);
    EXPECT_FLOAT_EQ(Sound::KostylGlobalVolume, 1.5f);
    EXPECT_FLOAT_EQ(Sound::SaveSetting("", 3), 1.0f);  // no key, nothing stored
    EXPECT_THAT(committed, ElementsAre("sound_volume", "music_volume"));
}

TEST_F(SoundTest, StoredVolumesApplyWhenSoundsWake) {
    // Stored before the components exist, so waking has to read the values: 0.5 * 0.2 = 0.1 for
    // the sound and 0.5 * 0.6 = 0.3 for the music.
    Prefs::SetFloat("sound_volume", 0.2f);
    Prefs::SetFloat("music_volume", 0.6f);
    EXPECT_FLOAT_EQ(Make("Click", "click", 0.5f)->AudioSource()->volume(), 0.1f);
    EXPECT_FLOAT_EQ(Make<Music>("Theme", "theme", 0.5f)->AudioSource()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(Sound::KostylGlobalVolume, 0.2f);
}

TEST_F(SoundTest, StoredVolumesThatAreNoNumberOrOutOfRangeReadAsAVolume) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN cannot be clamped to either end, so it falls back to the default of the kind, 0.5 or 1.
    // The infinities and the other values go to the nearer end of 0 to 1.
    const struct {
        float stored, sound, music;
    } cases[] = {{nan, 0.5f, 1.0f},
                 {inf, 1.0f, 1.0f},
                 {-inf, 0.0f, 0.0f},
                 {7.0f, 1.0f, 1.0f},
                 {-0.5f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        Prefs::SetFloat("sound_volume", c.stored);
        Prefs::SetFloat("music_volume", c.stored);
        EXPECT_EQ(Sound::GlobalVolume(), c.sound) << c.stored;
        EXPECT_EQ(Music::GlobalVolume(), c.music) << c.stored;
        // The getter called above also refreshes KostylGlobalVolume, here with the cleaned value
        // and not the stored one.
        EXPECT_EQ(Sound::KostylGlobalVolume, c.sound) << c.stored;
    }
    // The fallback holds on waking too: 0.5 * 0.5 = 0.25.
    Prefs::SetFloat("sound_volume", nan);
    EXPECT_FLOAT_EQ(Make("Click", "click", 0.5f)->AudioSource()->volume(), 0.25f);
}

TEST_F(SoundTest, LocalVolumeUsesTheKindsGlobalVolume) {
    Prefs::SetFloat("music_volume", 0.5f);
    auto* click = Make("Click", "click");
    auto* theme = Make<Music>("Theme", "theme");
    // Both global volumes are 0.5 here, one by default and one stored, so both sources end at 0.4
    // * 0.5 = 0.2. The change of sound_volume below is what tells the kinds apart.
    click->LocalVolume(0.4f);
    theme->LocalVolume(0.4f);
    EXPECT_FLOAT_EQ(click->AudioSource()->volume(), 0.2f);
    EXPECT_FLOAT_EQ(theme->AudioSource()->volume(), 0.2f);
    EXPECT_FLOAT_EQ(theme->LocalVolume(), 0.4f);
    Prefs::SetFloat("sound_volume", 1.0f);
    theme->LocalVolume(1);  // still the music volume, not the sound volume
    EXPECT_FLOAT_EQ(theme->AudioSource()->volume(), 0.5f);
}

TEST_F(SoundTest, FirstObjectOfANameWinsUntilItIsDestroyed) {
    auto* first = Make("Click", "click");
    auto* second = Make("Click", "click");
    EXPECT_EQ(Sound::Get("Click"), first);
    // Destroying the unregistered duplicate must not remove the first object's entry, though both
    // share the name. A frame is stepped before the lookup is checked again.
    GameObject::Destroy(&second->gameObject());  // the later one never got in
    Frame();
    EXPECT_EQ(Sound::Get("Click"), first);
    GameObject::Destroy(&first->gameObject());
    Frame();
    EXPECT_FALSE(Sound::CheckSound("Sound", "Click"));
    auto* third = Make("Click", "click");
    EXPECT_EQ(Sound::Get("Click"), third);
    // Removal has to use the name kept from waking; going by the current name would leave a
    // dangling entry under "Click".
    third->gameObject().name("Renamed");  // registered under the name it woke with
    GameObject::Destroy(&third->gameObject());
    Frame();
    EXPECT_FALSE(Sound::CheckSound("Sound", "Click"));
}

TEST_F(SoundTest, OneShotsOverlapAndLoopedPlayRestarts) {
    auto* click = Make("Click", "click");
    // Looping is switched on by hand so the test can see PlayOneShot switch it off. The two shots
    // then count as two voices of the same clip.
    click->AudioSource()->loop(true);
    click->PlayOneShot();
    click->PlayOneShot();
    EXPECT_FALSE(click->AudioSource()->loop());
    EXPECT_EQ(audio->PlayingCount("click"), 2);
    EXPECT_EQ(audio->OneShotCount(), 2);

    auto* theme = Make<Music>("Theme", "theme");
    theme->PlayLooped();
    // One second passes so that the position 0 expected below proves a restart; a second call that
    // was ignored would leave the position further on.
    Frame(1.0);
    theme->PlayLooped();
    EXPECT_TRUE(theme->AudioSource()->loop());
    EXPECT_EQ(audio->PlayingCount("theme"), 1);
    EXPECT_FLOAT_EQ(audio->Voices().back().position, 0);
    theme->Stop();
    EXPECT_FALSE(theme->AudioSource()->isPlaying());
}

TEST_F(SoundTest, FadeOutStopsAndLeavesTheVolumeForTheNextPlay) {
    Prefs::SetFloat("sound_volume", 0.8f);
    auto* engine = Make("Engine", "theme");
    engine->PlayLooped();
    platform::Time::timeScale(0);  // fades run on unscaled time
    engine->Stop(2);
    // Two frames of 0.5 s are half of the 2 s fade, so 0.8 has dropped to 0.4. The next two end
    // it: the source stops and its volume returns to 0.8.
    Frames(2, 0.5);
    EXPECT_FLOAT_EQ(engine->AudioSource()->volume(), 0.4f);
    EXPECT_TRUE(engine->AudioSource()->isPlaying());
    Frames(2, 0.5);
    EXPECT_FALSE(engine->AudioSource()->isPlaying());
    EXPECT_FLOAT_EQ(engine->AudioSource()->volume(), 0.8f);
}

TEST_F(SoundTest, FadeInRisesFromSilenceToTheVolume) {
    auto* engine = Make("Engine", "theme");
    // The fade lasts 1 s and aims at the default 0.5, so it passes 0.25 after half a second.
    engine->PlayLooped(1);
    EXPECT_TRUE(engine->AudioSource()->loop());
    EXPECT_FLOAT_EQ(engine->AudioSource()->volume(), 0);
    EXPECT_TRUE(engine->AudioSource()->isPlaying());
    Frame(0.5);
    EXPECT_FLOAT_EQ(engine->AudioSource()->volume(), 0.25f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(engine->AudioSource()->volume(), 0.5f);
    // The backend's voice must follow the fade as well, not just the component's source.
    EXPECT_FLOAT_EQ(audio->Voices().back().settings.volume, 0.5f);

    auto* click = Make("Click", "click");
    click->PlayOneShot(0.5f);
    EXPECT_FALSE(click->AudioSource()->loop());
    EXPECT_EQ(audio->OneShotCount(), 1);
}

TEST_F(SoundTest, SoundWithoutAnAudioSourceGetsOne) {
    auto* sound = GameObject::Create("Bare")->AddComponent<Sound>();
    ASSERT_NE(sound->AudioSource(), nullptr);
    EXPECT_EQ(sound->gameObject().GetComponent<AudioSource>(), sound->AudioSource());
    sound->PlayOneShot();  // no clip: a warning, nothing plays
    EXPECT_EQ(audio->PlayingCount(), 0);
}

}  // namespace
}  // namespace Template
