// A whole delivery played from the keyboard on the real city: the panels answer Return.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/CityHandle.h"
#include "content/RideAdHold.h"
#include "content/Scenes.h"
#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/flight/JetView.h"
#include "game/missions/AskPanel.h"
#include "game/missions/FinishPanel.h"
#include "game/missions/MissionController.h"
#include "game/passengers/IPassenger.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/SpawnPoint.h"
#include "platform/base/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "sdk/events/RovaEvents.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class KeyboardDeliveryTest : public platform::HeadlessEngineTest {
  protected:
    KeyboardDeliveryTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        OpenPrefs();
        platform::Random::InitState(3);
        HeadlessEngineTest::SetUp();
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& city) { cm = city.manager.get(); };
        content::RegisterScenes(std::move(options));
        platform::SceneManager::LoadScene(content::SCENE_CITY);
        // Points ignore entries in their first 0.3 s.
        Frames(15);
        ASSERT_NE(cm, nullptr);
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
    }
    // The store the game plays on; memory unless a case needs the file.
    virtual void OpenPrefs() { platform::Prefs::OpenMemory(); }
    void Press(platform::KeyCode key) {
        platform::Input::SetKey(key, true);
        Frame();
        platform::Input::SetKey(key, false);
        Frame();
    }
    // Puts the drone over a point, as flying there would.
    void FlyTo(Dron::SpawnPoint* point) {
        cm->JView->jetTransform->position(point->Place().position() + platform::Vector3(0, 5, 0));
        Frames(20);
    }
    // Spawns a single, takes it with Return and flies it home, up to the finish panel with
    // its stars lit; the fare of the ride.
    int RideToTheFinishPanel() {
        Dron::PassengersController* pc = cm->passController.get();
        pc->SpawnPassenger(1);
        EXPECT_EQ(pc->TotalAwait(), 1);
        Dron::SpawnPoint* start = nullptr;
        for (const auto& p : pc->SpawnPlaces)
            if (p && p->HasPassenger()) start = p.get();
        if (!start) {
            ADD_FAILURE() << "no group was spawned";
            return 0;
        }
        FlyTo(start);
        EXPECT_TRUE(cm->missionController->Ask->IsAskShow);
        Press(platform::KeyCode::Return);
        EXPECT_TRUE(pc->InTransit());
        if (!pc->CurrentPassenger()) {
            ADD_FAILURE() << "the group was not taken";
            return 0;
        }
        Dron::SpawnPoint* goal = pc->CurrentPassenger()->DestinationPoint();
        const int fare = pc->CurrentPassenger()->TransitPayment();
        FlyTo(goal);
        EXPECT_TRUE(cm->missionController->Finish->IsFinishShow);
        Frames(40);  // the stars light up
        return fare;
    }
    Dron::ContentManager* cm = nullptr;
};

}  // namespace

TEST_F(KeyboardDeliveryTest, ReturnTakesTheGroupAndCollectsThePayment) {
    const int fare = RideToTheFinishPanel();
    ASSERT_FALSE(HasFailure());
    Press(platform::KeyCode::Return);
    EXPECT_FALSE(cm->missionController->Finish->IsFinishShow);
    EXPECT_EQ(cm->JView->dronData->stats.Coins(), 400 + fare + Dron::FinishPanel::Tip(1, fare));
    EXPECT_EQ(cm->JView->dronData->Achievments().totalPassengers, 1);
}

TEST_F(KeyboardDeliveryTest, NLeavesTheGroupWaiting) {
    Dron::PassengersController* pc = cm->passController.get();
    pc->SpawnPassenger(1);
    for (const auto& p : pc->SpawnPlaces)
        if (p && p->HasPassenger()) FlyTo(p.get());
    ASSERT_TRUE(cm->missionController->Ask->IsAskShow);
    Press(platform::KeyCode::N);
    EXPECT_FALSE(cm->missionController->Ask->IsAskShow);
    EXPECT_FALSE(pc->InTransit());
    EXPECT_EQ(pc->TotalAwait(), 1);
}

namespace {

// The same city on the settings file in a folder of its own.
class DeliveryOnDiskTest : public KeyboardDeliveryTest {
  protected:
    void OpenPrefs() override { platform::Prefs::OpenFile(dir.Str()); }
    std::map<std::string, prefs_test::DiskRow> Disk() const {
        return prefs_test::ReadDisk(dir.File("prefs.sqlite"));
    }
    prefs_test::TempDir dir;
};

}  // namespace

TEST_F(DeliveryOnDiskTest, PaidDeliveryIsInTheFileWhileTheGameStillRuns) {
    const int fare = RideToTheFinishPanel();
    ASSERT_FALSE(HasFailure());
    const std::string paid = std::to_string(400 + fare + Dron::FinishPanel::Tip(1, fare));
    ASSERT_NE(Disk()["DronCoins"].text, paid) << "paid before the finish panel closed";

    Press(platform::KeyCode::Return);
    // Another connection sees only what was committed: the program could stop right here.
    std::map<std::string, prefs_test::DiskRow> disk = Disk();
    EXPECT_EQ(disk["DronCoins"].text, paid);
    EXPECT_EQ(disk["DronCoins"].type, "int");
    EXPECT_EQ(disk["DronPassengers"].text, "1");
}

namespace {

// A player who has delivered before: only a ride holds the automatic interstitials.
class ReturningPlayerDeliveryTest : public KeyboardDeliveryTest {
  protected:
    void OpenPrefs() override {
        platform::Prefs::OpenMemory();
        platform::Prefs::SetInt("DronPassengers", 3);
    }
};

const bool& AdsHeld() {
    return RovaEvents::RovaEvents::holdAutoInterstitials;
}

}  // namespace

// Taking the group holds the automatic interstitials (a pause and resume on the way reaches no
// ad network); the delivery gives the hold up in the same call, so at no frame's end does the
// finish panel's stopped clock meet a hold still on.
TEST_F(ReturningPlayerDeliveryTest,
       ARideHoldsAutomaticInterstitialsFromTakingTheGroupToItsDelivery) {
    Dron::PassengersController* pc = cm->passController.get();
    pc->SpawnPassenger(1);
    for (const auto& p : pc->SpawnPlaces)
        if (p && p->HasPassenger()) FlyTo(p.get());
    ASSERT_TRUE(cm->missionController->Ask->IsAskShow);
    EXPECT_FALSE(AdsHeld()) << "waiting groups hold nothing";
    Press(platform::KeyCode::Return);
    ASSERT_TRUE(pc->InTransit());
    EXPECT_TRUE(AdsHeld());
    Press(platform::KeyCode::Escape);  // the pause menu, mid-ride
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(AdsHeld());
    Press(platform::KeyCode::Escape);
    ASSERT_GT(platform::Time::timeScale(), 0.0f);
    const platform::Vector3 goal = pc->CurrentPassenger()->DestinationPoint()->Place().position();
    cm->JView->jetTransform->position(goal + platform::Vector3(0, 5, 0));
    for (int i = 0; i < 20 && !cm->missionController->Finish->IsFinishShow; ++i) {
        Frame();
        EXPECT_FALSE(AdsHeld() && platform::Time::timeScale() == 0.0f) << "frame " << i;
    }
    ASSERT_TRUE(cm->missionController->Finish->IsFinishShow);
    EXPECT_FALSE(AdsHeld());
}

// A new player's automatic interstitials wait for both their first paid delivery and three
// minutes of play: three minutes without a delivery keep the hold, the delivery after them ends
// it at once; a delivery inside the first three minutes keeps it until they are over.
TEST_F(KeyboardDeliveryTest, ANewPlayersInterstitialsWaitForAFirstDeliveryAndThreeMinutesOfPlay) {
    const int fps = 30;
    const int threeMinutes = static_cast<int>(content::RideAdHold::NEW_PLAYER_PLAY_SECONDS) * fps;
    EXPECT_TRUE(AdsHeld());
    RideToTheFinishPanel();
    ASSERT_FALSE(HasFailure());
    Press(platform::KeyCode::Return);
    EXPECT_TRUE(AdsHeld()) << "a delivery in the first minutes";
    Frames(threeMinutes);
    EXPECT_FALSE(AdsHeld());
}

TEST_F(KeyboardDeliveryTest, ThreeMinutesWithoutADeliveryKeepANewPlayersInterstitialsHeld) {
    const int fps = 30;
    Frames(static_cast<int>(content::RideAdHold::NEW_PLAYER_PLAY_SECONDS) * fps + fps);
    EXPECT_TRUE(AdsHeld());
    // Groups have appeared meanwhile: the first one found is taken home.
    Dron::PassengersController* pc = cm->passController.get();
    if (pc->TotalAwait() == 0) pc->SpawnPassenger(1);
    Dron::SpawnPoint* start = nullptr;
    for (const auto& p : pc->SpawnPlaces)
        if (p && p->HasPassenger() && !start) start = p.get();
    ASSERT_NE(start, nullptr);
    FlyTo(start);
    Press(platform::KeyCode::Return);
    ASSERT_TRUE(pc->InTransit());
    FlyTo(pc->CurrentPassenger()->DestinationPoint());
    ASSERT_TRUE(cm->missionController->Finish->IsFinishShow);
    EXPECT_FALSE(AdsHeld()) << "released by the delivery itself";
}
