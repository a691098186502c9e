// A whole delivery played from the keyboard on the real city: the panels answer Return.
#include <gtest/gtest.h>

#include "content/CityHandle.h"
#include "content/Scenes.h"
#include "game/ContentManager.h"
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
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class KeyboardDeliveryTest : public platform::HeadlessEngineTest {
  protected:
    KeyboardDeliveryTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        platform::Prefs::OpenMemory();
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
        platform::Input::Reset();
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
    }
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
    Dron::ContentManager* cm = nullptr;
};

}  // namespace

TEST_F(KeyboardDeliveryTest, ReturnTakesTheGroupAndCollectsThePayment) {
    Dron::PassengersController* pc = cm->passController.get();
    pc->SpawnPassenger(1);
    ASSERT_EQ(pc->TotalAwait(), 1);
    Dron::SpawnPoint* start = nullptr;
    for (const auto& p : pc->SpawnPlaces)
        if (p && p->HasPassenger()) start = p.get();
    ASSERT_NE(start, nullptr);
    FlyTo(start);
    ASSERT_TRUE(cm->missionController->Ask->IsAskShow);
    Press(platform::KeyCode::Return);
    ASSERT_TRUE(pc->InTransit());
    Dron::SpawnPoint* goal = pc->CurrentPassenger()->DestinationPoint();
    const int fare = pc->CurrentPassenger()->TransitPayment();
    FlyTo(goal);
    ASSERT_TRUE(cm->missionController->Finish->IsFinishShow);
    Frames(40);  // the stars light up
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
