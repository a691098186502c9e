/*
 * Drives the city scene through interstitial windows opening and closing, and checks what the
 * player would notice: the game mode, the volumes, the stored preferences and the waiting
 * passengers. In nearly every window test, ShowWindow raises the notification directly; one test
 * goes through real window objects to show which requests lead to it. Volumes and preferences are
 * static state, so tests set them before the scene starts and the fixtures clean up afterwards.
 * The last two fixtures cover the overlay that follows block requests and the start script that
 * loads the city.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/BlockView.h"
#include "game/StartGame.h"
#include "game/missions/MissionController.h"
#include "game/passengers/PassengersController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "remote/interstitial/BlockManager.h"
#include "remote/interstitial/InterstitialWindow.h"
#include "remote/interstitial/InterstitialWindowController.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "template/sound/Music.h"
#include "template/sound/Sound.h"
#include "tests/game/CityFixture.h"
#include "tests/sdk/events/RecordingBridge.h"

using namespace Dron;
using Dron::testing::Announcements;
using GameDev::InterstitialManager::BlockManager;
using GameDev::InterstitialManager::InterstitialEventManager;
using platform::Prefs;

namespace {

// A window controller putting a window on screen (true) or taking it off (false).
void ShowWindow(bool isShow) {
    // The sender is null, so the game learns only that a window opened or closed, not which one.
    InterstitialEventManager::InterstitialWindowShown(nullptr, isShow);
}

class WindowFixture : public Dron::testing::CityFixture {
  protected:
    // The volume field is static and would carry over into the next test. It is reset after the
    // base teardown so that nothing run there can overwrite it.
    void TearDown() override {
        CityFixture::TearDown();
        Template::Sound::KostylGlobalVolume = 0;
    }
    // Loads the city with both scene sources in place, then runs its first frame.
    ContentManager* StartWithSources() {
        ContentManager* cm = LoadCity();
        // The sources must be assigned between the load and the first frame, because the start
        // sequence runs in that frame and has to find them.
        cm->ToEnable = AddSource("Ambience");
        cm->SndHelix = AddSource("Helix");
        Frame();
        return cm;
    }
    static platform::AudioSource* AddSource(const std::string& name) {
        auto* source = platform::GameObject::Create(name)->AddComponent<platform::AudioSource>();
        source->clip(name);
        source->loop(true);
        // With this off, a source found playing later was started by the game and not by its own
        // creation.
        source->playOnAwake(false);
        return source;
    }
};

// One row of the mode table. The mode comes from a factory, so it is created inside the running
// test and not when the table is registered; duringWindow is the class name expected while the
// window is open.
struct ModeCase {
    const char* name;
    std::function<ModePtr()> before;
    const char* duringWindow;
};

class WindowModeTable : public WindowFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(WindowModeTable, WindowPausesPlayAndGivesTheModeBack) {
    // The two volumes differ so that a mix-up between sound and music on restore would fail the
    // checks below.
    Template::Sound::GlobalVolume(0.7f);
    Template::Music::GlobalVolume(0.4f);
    ContentManager* cm = StartCity();
    ModePtr before = GetParam().before();
    cm->GameMode(before);
    const std::string beforeName = ModeClassName(before);

    ShowWindow(true);
    EXPECT_EQ(ModeClassName(cm->GameMode()), GetParam().duringWindow);
    EXPECT_FLOAT_EQ(Template::Sound::GlobalVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Template::Music::GlobalVolume(), 0.0f);
    // LastMode is checked only when the window switched the mode. In the Modal row the mode stays
    // as it was, though both volumes still drop to 0.
    if (IsMode<ModeADS>(cm->GameMode())) {
        EXPECT_EQ(cm->LastMode, before);
    }

    ShowWindow(false);
    // Modes are compared by class name, so the restored mode may be a different object of the same
    // class.
    EXPECT_EQ(ModeClassName(cm->GameMode()), beforeName);
    EXPECT_EQ(cm->LastMode, nullptr);
    EXPECT_FLOAT_EQ(Template::Sound::GlobalVolume(), 0.7f);
    EXPECT_FLOAT_EQ(Template::Music::GlobalVolume(), 0.4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WindowModeTable,
    ::testing::Values(ModeCase{"Game", [] { return std::make_shared<ModeGame>(); }, "ModeADS"},
                      ModeCase{"Garage", [] { return std::make_shared<ModeGarage>(); }, "ModeADS"},
                      ModeCase{"Modal", [] { return std::make_shared<ModeModalWindow>(); },
                               "ModeModalWindow"}),
    [](const auto& info) { return std::string(info.param.name); });

// Requests go through a real window controller: only a window it shows silences the game.
TEST_F(WindowFixture, OnlyAWindowOnScreenMutesTheGame) {
    using GameDev::InterstitialManager::InterstitialWindow;
    Template::Sound::GlobalVolume(0.7f);
    ContentManager* cm = StartCity();
    platform::GameObject::Create("Offers")
        ->AddComponent<GameDev::InterstitialManager::InterstitialWindowController>();
    // An empty prefab gives the controller nothing to create, so activating this window must leave
    // the volume at 0.7 and the mode at ModeGame.
    InterstitialWindow broken("broken", platform::Prefab());
    InterstitialWindow offer("offer", platform::Prefab("offer", [](platform::Transform* parent) {
                                 return platform::GameObject::Create("offer", parent);
                             }));
    const auto expect = [&](const char* step, float volume, const char* mode) {
        EXPECT_FLOAT_EQ(Template::Sound::GlobalVolume(), volume) << step;
        EXPECT_EQ(ModeClassName(cm->GameMode()), mode) << step;
    };

    broken.ActivateInterstitialWindow(true);
    expect("a window without a template", 0.7f, "ModeGame");
    offer.ActivateInterstitialWindow(true);
    expect("a window shown", 0.0f, "ModeADS");
    // Closing the window that never appeared must not end the mute, because the other one is still
    // on screen.
    broken.ActivateInterstitialWindow(false);
    expect("a close of a window never shown", 0.0f, "ModeADS");
    offer.ActivateInterstitialWindow(false);
    expect("the window closed", 0.7f, "ModeGame");
}

TEST_F(WindowFixture, WindowOverAQuestionPanelAnnouncesPlayWhenItCloses) {
    ContentManager* cm = StartCity();
    std::vector<std::string> seen;
    Announcements(cm, seen);
    // Raising OnModal takes the city into ModeModalWindow by its own route. Unlike the Modal row
    // of the table, which assigns the mode directly, the window then switches to ModeADS, and
    // closing it leads to ModeGame instead of back to the panel.
    cm->missionController->OnModal.Invoke(cm->missionController.get(), ModalShowArgs(true));
    ShowWindow(true);
    EXPECT_TRUE(IsMode<ModeADS>(cm->GameMode()));
    ShowWindow(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"ModeModalWindow", "ModeADS", "ModeGame"}));
}

TEST_F(WindowFixture, OnlyTheFirstCloseBringsPassengersAtOnce) {
    ContentManager* cm = StartCity();
    PassengersController* passengers = cm->passController.get();
    // No frame runs between here and the end of the test, so a change in the count comes from the
    // window calls and not from passengers arriving over time.
    EXPECT_EQ(passengers->TotalAwait(), 0);
    ShowWindow(true);
    ShowWindow(false);
    const int afterFirst = passengers->TotalAwait();
    EXPECT_GT(afterFirst, 0);
    ShowWindow(true);
    ShowWindow(false);
    EXPECT_EQ(passengers->TotalAwait(), afterFirst);
}

TEST_F(WindowFixture, StoreShowsTheMuteOnlyWhileTheWindowIsOpen) {
    Template::Sound::GlobalVolume(0.7f);
    ContentManager* cm = StartWithSources();
    EXPECT_FALSE(cm->ToEnable->enabled());
    EXPECT_FALSE(cm->SndHelix->enabled());

    ShowWindow(true);
    // The default of -1 is no valid volume, so a missing key fails the check instead of passing
    // for a mute.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sound_volume", -1), 0.0f);
    ShowWindow(false);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sound_volume", -1), 0.7f);
    // The saved volumes must go once they are back in place; a leftover key would be applied again
    // at the next start.
    EXPECT_FALSE(Prefs::HasKey(ContentManager::SOUND_VOLUME_BEFORE_WINDOW));
    EXPECT_FALSE(Prefs::HasKey(ContentManager::MUSIC_VOLUME_BEFORE_WINDOW));
    for (platform::AudioSource* source : {cm->ToEnable.get(), cm->SndHelix.get()}) {
        EXPECT_TRUE(source->enabled());
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(WindowFixture, RepeatedStartAndUnmatchedEndAreIgnored) {
    Template::Sound::GlobalVolume(0.7f);
    ContentManager* cm = StartCity();
    std::vector<std::string> seen;
    // Listening begins after the start, so the list holds only the mode changes made by the calls
    // below.
    Announcements(cm, seen);

    ShowWindow(false);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(cm->passController->TotalAwait(), 0);

    ShowWindow(true);
    ShowWindow(true);  // must not record the mute as the player's volume
    // Opens are not counted: one close ends both, which leaves a single ModeADS and a single
    // ModeGame in the list.
    ShowWindow(false);
    EXPECT_FLOAT_EQ(Template::Sound::GlobalVolume(), 0.7f);
    EXPECT_EQ(seen, (std::vector<std::string>{"ModeADS", "ModeGame"}));
}

TEST_F(WindowFixture, WindowOpenedBeforeTheSceneStartsKeepsThePlayersVolume) {
    Template::Sound::GlobalVolume(0.7f);
    LoadCity();
    // No frame has run yet, so the start sequence will meet a volume already at 0. It must not
    // take that for the player's choice; the close still has to bring back 0.7.
    ShowWindow(true);
    Frame();  // the start sequence runs under the open window
    ShowWindow(false);
    EXPECT_FLOAT_EQ(Template::Sound::GlobalVolume(), 0.7f);
}

TEST_F(WindowFixture, VolumesComeBackAfterAKillWithTheWindowOpen) {
    // The disk is held apart from the backend so that its contents can be copied while the backend
    // is still open.
    auto disk = std::make_shared<platform::MemoryPrefsBackend::Disk>();
    Prefs::Open(std::make_unique<platform::MemoryPrefsBackend>(disk));
    Template::Sound::GlobalVolume(0.7f);
    Template::Music::GlobalVolume(0.4f);
    StartCity();
    ShowWindow(true);

    // The process dies: only what was committed is left, and nothing more runs.
    auto survivor = std::make_shared<platform::MemoryPrefsBackend::Disk>(*disk);
    // The copy was taken before this call, so whatever shutdown writes reaches only the old disk
    // and the survivor keeps the state of the kill.
    platform::Runtime::Shutdown();
    Prefs::Open(std::make_unique<platform::MemoryPrefsBackend>(survivor));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sound_volume", -1), 0.0f);

    // The second start finds the volumes kept for the window and puts them back without any close:
    // sound goes from 0 to 0.7 and music from 0 to 0.4.
    ContentManager* cm = StartCity();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sound_volume", -1), 0.7f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("music_volume", -1), 0.4f);
    // The running scene must hold the restored value too, not just the store.
    EXPECT_FLOAT_EQ(cm->SoundValue, 0.7f);
    EXPECT_FALSE(Prefs::HasKey(ContentManager::SOUND_VOLUME_BEFORE_WINDOW));
    EXPECT_FALSE(Prefs::HasKey(ContentManager::MUSIC_VOLUME_BEFORE_WINDOW));
    EXPECT_TRUE(Logged(platform::LogType::Log, "Volumes restored"));
}

TEST_F(WindowFixture, DamagedVolumesKeptForAWindowNeverBecomeThePlayersVolumes) {
    // What the store may hold after a kill with a window open, its recovery values damaged.
    Prefs::SetFloat("sound_volume", 0);
    Prefs::SetFloat("music_volume", 0);
    Prefs::SetFloat(ContentManager::SOUND_VOLUME_BEFORE_WINDOW,
                    std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat(ContentManager::MUSIC_VOLUME_BEFORE_WINDOW, 3.0f);
    StartCity();
    // NaN equals nothing, itself included, so this comparison also fails if the damaged value gets
    // through.
    EXPECT_EQ(Prefs::GetFloat("sound_volume", -1), 0.0f);  // the muted value, not a NaN
    // The kept value of 3.0 lies above the volume range and comes back limited to 1.0.
    EXPECT_EQ(Prefs::GetFloat("music_volume", -1), 1.0f);
    // The key is removed even though its value was refused, so the next start does not meet it
    // again.
    EXPECT_FALSE(Prefs::HasKey(ContentManager::SOUND_VOLUME_BEFORE_WINDOW));
}

class BlockViewFixture : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // The event is static and may hold handlers from elsewhere. It is cleared before the block
        // is created, since clearing later would also drop the block's own subscription.
        BlockManager::OnActivateBlock.Clear();
        block = platform::GameObject::Create("Block")->AddComponent<BlockView>();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        BlockManager::OnActivateBlock.Clear();
    }
    BlockView* block = nullptr;
};

TEST_F(BlockViewFixture, FollowsBlockRequestsWhileEnabled) {
    platform::GameObject* overlay = platform::GameObject::Create("Overlay");
    block->view = overlay;
    BlockManager::OnActivateBlock.Invoke(false);
    EXPECT_FALSE(overlay->activeSelf());
    BlockManager::OnActivateBlock.Invoke(true);
    EXPECT_TRUE(overlay->activeSelf());
    // A disabled block ignores requests and leaves the overlay as it was, so the overlay stays
    // active after the request to hide it.
    block->enabled(false);
    BlockManager::OnActivateBlock.Invoke(false);
    EXPECT_TRUE(overlay->activeSelf());
}

// The view is left unset; both requests must pass without using it or creating one.
TEST_F(BlockViewFixture, WithoutAViewRequestsDoNothing) {
    BlockManager::OnActivateBlock.Invoke(true);
    BlockManager::OnActivateBlock.Invoke(false);
    EXPECT_FALSE(block->view);
}

class StartSceneFixture : public Dron::testing::CityFixture {
  protected:
    void TearDown() override {
        // The recording bridge is removed first, so calls made while the scene is torn down do not
        // reach it.
        RovaEvents::NativeBridge::SetBridge(nullptr);
        CityFixture::TearDown();
    }
};

TEST_F(StartSceneFixture, OpensTheCityInTheBackgroundAndHidesTheBanner) {
    auto calls = std::make_shared<RovaEvents::testing::CallList>();
    RovaEvents::NativeBridge::SetBridge(std::make_unique<RovaEvents::testing::RecordingBridge>(
        calls, std::make_shared<RovaEvents::testing::BridgeAnswers>()));
    platform::GameObject* holder = platform::GameObject::Create("Start");
    // Loading the city replaces the current scene. The holder has to outlive that, because the
    // test still reads the script's progress afterwards.
    platform::GameObject::DontDestroyOnLoad(holder);
    StartGame* start = holder->AddComponent<StartGame>();
    EXPECT_FLOAT_EQ(start->Progress(), 0.0f);

    Frame();  // the script starts and asks for the city
    // One frame only begins the load, so the script must not report completion yet; the two
    // further frames below finish it.
    EXPECT_FALSE(start->IsDone());
    EXPECT_LT(start->Progress(), 1.0f);
    EXPECT_NE(std::find(calls->begin(), calls->end(), "SetBannerVisible(false)"), calls->end());

    Frames(2);
    EXPECT_TRUE(start->IsDone());
    EXPECT_FLOAT_EQ(start->Progress(), 1.0f);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), StartGame::SCENE_CITY);
}

}  // namespace
