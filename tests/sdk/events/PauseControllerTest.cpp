// Pausing the game while an interstitial covers it, with the host's AutoPause on: impression
// and close messages from the plug-in, and what the game had before the ad opened.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "sdk/events/policy/PauseController.h"
#include "tests/sdk/events/EventsFixture.h"

namespace RovaEvents::testing {
namespace {

const char* const kImpression = R"({"bannerType":"interstitial","event":"imp"})";
const char* const kClosed = R"({"bannerType":"interstitial","event":"closed"})";

// Every test here starts with a running host, sound on, AutoPause on and an empty call record. The
// start-up settings have to be written before StartHost(), and Forget() comes after the first
// frame so that counts cover only what the test does.
class EventsPause : public EventsTest {
  protected:
    void SetUp() override {
        EventsTest::SetUp();
        // The listener's pause is static, so it is reset both before and after a test; a test that
        // ends with the sound paused would otherwise pass that on.
        platform::AudioListener::pause(false);
        RovaEvents::customCodeEnable = true;
        RovaEvents::ccAutoInterstitial = true;
        RovaEvents::ccAutoPause = true;
        StartHost();
        Frame();
        Forget();
    }
    void TearDown() override {
        platform::AudioListener::pause(false);
        EventsTest::TearDown();
    }
    static float Scale() { return platform::Time::timeScale(); }
    static bool SoundPaused() { return platform::AudioListener::pause(); }
};

// The game's state before the ad, and what the ad's close must give back.
struct GameState {
    float timeScale;
    bool soundPaused;
};

// Lets googletest name the state in words when a case fails.
void PrintTo(const GameState& s, std::ostream* os) {
    *os << "time scale " << s.timeScale << (s.soundPaused ? ", sound paused" : ", sound on");
}

class EventsPauseRestores : public EventsPause, public ::testing::WithParamInterface<GameState> {};

TEST_P(EventsPauseRestores, AnAdPausesTheGameAndItsCloseGivesBackWhatTheGameHad) {
    const GameState before = GetParam();
    // The ad must give back this state and not a fixed one: with 0.5 and sound on, the impression
    // gives 0 and paused, and the close gives 0.5 and sound on again.
    platform::Time::timeScale(before.timeScale);
    platform::AudioListener::pause(before.soundPaused);
    Frame();

    Send("onAdEvent", kImpression);
    EXPECT_EQ(Scale(), 0);
    EXPECT_TRUE(SoundPaused());
    EXPECT_TRUE(PauseController::needToPause);
    // The pause has to last over several frames, not just until the next one.
    Frames(3);

    Send("onAdEvent", kClosed);
    EXPECT_FLOAT_EQ(Scale(), before.timeScale);
    EXPECT_EQ(SoundPaused(), before.soundPaused);
    EXPECT_FALSE(PauseController::needToPause);
}

INSTANTIATE_TEST_SUITE_P(GameStates, EventsPauseRestores,
                         ::testing::Values(GameState{1, false}, GameState{0.5f, false},
                                           // A game already standing still or silent when the
                                           // ad opens stays so when it closes.
                                           GameState{0, false}, GameState{1, true},
                                           GameState{0, true}),
                         [](const ::testing::TestParamInfo<GameState>& info) {
                             // Test names may not contain a dot, so it is replaced: 0.5 with sound
                             // on prints as "0.500000" and becomes "Scale0_500000SoundOn".
                             std::string scale = std::to_string(info.param.timeScale);
                             for (char& c : scale)
                                 if (c == '.') c = '_';
                             return "Scale" + scale +
                                    (info.param.soundPaused ? "SoundPaused" : "SoundOn");
                         });

TEST_F(EventsPause, TheTimeScaleDropToZeroIsForwardedAsPauseAndItsReturnAsResume) {
    Send("onAdEvent", kImpression);
    // The host finds the change by looking at the time scale as frames pass. Without a frame
    // between the two messages the scale would be back at 1 before the host could see the 0.
    Frame();
    Send("onAdEvent", kClosed);
    Frame();
    EXPECT_EQ(Count("PauseSceneEvent()"), 1);
    EXPECT_EQ(Count("ResumeSceneEvent()"), 1);
}

TEST_F(EventsPause, ASecondImpressionOfTheSameAdKeepsWhatTheGameHad) {
    platform::Time::timeScale(0.5f);
    Send("onAdEvent", kImpression);
    // By now the scale is already 0. Saving the state again here would overwrite 0.5, and the
    // close would leave the game standing still.
    Send("onAdEvent", kImpression);
    Send("onAdEvent", kClosed);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

// With no ad open there is no saved state to give back, so the close must not write over the
// game's own 0.5 and paused sound.
TEST_F(EventsPause, ACloseWithoutAnImpressionLeavesTheGameAlone) {
    platform::Time::timeScale(0.5f);
    platform::AudioListener::pause(true);
    Send("onAdEvent", kClosed);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_TRUE(SoundPaused());
}

TEST_F(EventsPause, AfterASceneLoadThePauseIsAppliedAgainUntilTheAdCloses) {
    platform::Time::timeScale(0.5f);
    Frame();
    Send("onAdEvent", kImpression);
    Load("city");
    // The new scene restored its own time scale, not the one the ad paused: the close gives
    // the new scene's back.
    platform::Time::timeScale(0.8f);
    Frames(2);
    EXPECT_EQ(Scale(), 0);
    EXPECT_TRUE(SoundPaused());
    Send("onAdEvent", kClosed);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_FALSE(SoundPaused());
    platform::Time::timeScale(0.75f);
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 0.75f);
}

// Uses the plain fixture, which leaves out the AutoPause setting that EventsPause makes.
TEST_F(EventsTest, WithoutAutoPauseAnAdLeavesGameTimeRunning) {
    StartHost();
    Send("onAdEvent", kImpression);
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

}  // namespace
}  // namespace RovaEvents::testing
