/*
 * Drives the city's content manager through its start, mode changes, modal panels and stored
 * flags, and checks what reaches the controllers, the drone's stats and material, and the screens.
 * Most cases call StartCity, then raise a panel's event or set a mode directly, with no input
 * simulated. A mode change goes out through OnChangeGameMode, which the tests also subscribe to
 * when the moment of an effect matters. Preferences that the start sequence has to load must be
 * written before StartCity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/UIController.h"
#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/flight/BaseController.h"
#include "game/flight/JetView.h"
#include "game/garage/ColorlPanel.h"
#include "game/garage/UIStatsController.h"
#include "game/missions/MissionController.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "tests/game/CityFixture.h"

using namespace Dron;
using Dron::testing::Announcements;
using Dron::testing::CityFixture;
using platform::Prefs;

TEST_F(CityFixture, StartSequenceLoadsDataAndAnnouncesPlay) {
    // Stored before the city starts, because the start sequence copies the saved coins and colour
    // into the stats.
    Prefs::SetInt("DronCoins", 777);
    Prefs::SetInt("DronColor", 3);
    ContentManager* cm = StartCity();
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    EXPECT_TRUE(IsMode<ModeGame>(cm->GameMode()));
    EXPECT_EQ(cm->JView->dronData->stats.Coins(), 777);
    // The saved colour reaches the body material.
    auto body = cm->JView->dronData->settings.dronMaterial->GetColor("_Color");
    // Colour id 3 is red, so the red channel is full and green is 0.
    EXPECT_FLOAT_EQ(body.r, 1.0f);
    EXPECT_FLOAT_EQ(body.g, 0.0f);
    // The first announcement switched the selected controller on.
    EXPECT_TRUE(cm->Controller()->IsEnabled);
}

TEST_F(CityFixture, KeyboardSchemeDisablesTheOnScreenController) {
    ContentManager* cm = StartCity(ContentManager::ControlNames::Keyboard);
    BaseController* onScreen = cm->ControllersList[0].get();
    BaseController* keyboard = cm->ControllersList[1].get();
    EXPECT_FALSE(onScreen->IsEnabled);
    // The controller that was not selected gets no view, so it has nothing to steer even if its
    // buttons are used.
    EXPECT_EQ(onScreen->viewInput, nullptr);
    EXPECT_TRUE(keyboard->IsEnabled);
    EXPECT_EQ(keyboard->viewInput, static_cast<IJetViewInput*>(cm->JView.get()));
    EXPECT_EQ(cm->Controller(), keyboard);
}

TEST_F(CityFixture, ControllerIndexOutsideTheListGivesNone) {
    ContentManager* cm = StartCity();
    // The chosen scheme is used as an index into this list. With one entry left, Keyboard (index
    // 1) is past the end, and the lookup must give null instead of reading beyond it.
    cm->ControllersList.resize(1);
    cm->UsingControl = ContentManager::ControlNames::Keyboard;
    EXPECT_EQ(cm->Controller(), nullptr);
}

TEST_F(CityFixture, GaragePreviewIsDroppedWhenPlayResumes) {
    ContentManager* cm = StartCity();
    auto& stats = cm->JView->dronData->stats;
    auto* material = cm->JView->dronData->settings.dronMaterial.get();
    cm->SetModeGarage();
    EXPECT_FALSE(cm->Controller()->IsEnabled);
    ColorlPanel* panel = cm->UIStats->colorPanel.get();
    // Raised on the panel's own event, so the preview path runs without a toggle. It recolours the
    // material and leaves the stats on colour 1.
    panel->OnSelectColor.Invoke(panel, SelectColorArgs(DronData::DronColor::FromId(4)));
    EXPECT_FLOAT_EQ(material->GetColor("_Color").b, 1.0f);  // blue preview
    EXPECT_EQ(stats.color->ID(), 1);                        // nothing applied

    bool restoredBeforeScreen = false;
    // The material is read inside the announcement of play, so the preview has to be gone by this
    // listener's turn and not merely when SetModeGame returns. The preview has blue at 1; the
    // applied colour has it at 0.
    cm->OnChangeGameMode.Subscribe([&](const void*, const ChangeGameModeArgs& e) {
        if (IsMode<ModeGame>(e.GameMode()))
            restoredBeforeScreen = material->GetColor("_Color").b == 0.0f;
    });
    cm->SetModeGame();
    EXPECT_TRUE(restoredBeforeScreen);
    EXPECT_TRUE(cm->Controller()->IsEnabled);
}

TEST_F(CityFixture, ApplyingAColourKeepsItInTheStats) {
    ContentManager* cm = StartCity();
    ColorlPanel* panel = cm->UIStats->colorPanel.get();
    // Raising the apply event directly skips the panel's price check, so this covers just the step
    // from the event to the stats.
    panel->OnApplyColor.Invoke(panel, SelectColorArgs(DronData::DronColor::FromId(2)));
    EXPECT_EQ(cm->JView->dronData->stats.color->ID(), 2);
}

TEST_F(CityFixture, ModalPanelsAnnounceWithoutChangingTheMode) {
    ContentManager* cm = StartCity();
    std::vector<std::string> seen;
    // The list fills through the reference as modes are announced, so it must outlive them. The
    // returned copy is taken before the first one and is of no use here.
    Announcements(cm, seen);
    cm->missionController->OnModal.Invoke(cm->missionController.get(), ModalShowArgs(true));
    // The modal mode is announced but not stored. The controller follows the announcement, which
    // is why it goes off while GameMode still says play.
    EXPECT_TRUE(IsMode<ModeGame>(cm->GameMode()));
    EXPECT_FALSE(cm->Controller()->IsEnabled);
    cm->missionController->OnModal.Invoke(cm->missionController.get(), ModalShowArgs(false));
    EXPECT_TRUE(cm->Controller()->IsEnabled);
    // Closing the panel announces the kept mode again, which gives the second entry and switches
    // the controller back on. The city's first announcement came before the subscription and is
    // not in the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"ModeModalWindow", "ModeGame"}));
}

TEST_F(CityFixture, ModeScreensFollowPlayAndGarage) {
    ContentManager* cm = StartCity();
    UIController* ui = cm->UIController.get();
    // Asserted, since the references below index both entries: play at 0 and garage at 1.
    ASSERT_EQ(ui->ModeUI.size(), 2u);
    auto& game = ui->ModeUI[0];
    auto& garage = ui->ModeUI[1];
    EXPECT_TRUE(game.UICanvas->enabled());
    EXPECT_FALSE(garage.UICanvas->enabled());
    cm->SetModeGarage();
    EXPECT_FALSE(game.UICanvas->enabled());
    EXPECT_TRUE(garage.UICanvas->enabled());
    EXPECT_TRUE(garage.ObjectCamera->activeSelf());
    EXPECT_FALSE(game.ObjectCamera->activeSelf());
    // Advertisement mode leaves the screens as they are.
    cm->SetGameMode(std::make_shared<ModeADS>());
    EXPECT_TRUE(garage.UICanvas->enabled());
}

TEST_F(CityFixture, ModeWithoutAScreenLogsAndChangesNothing) {
    ContentManager* cm = StartCity();
    UIController* ui = cm->UIController.get();
    // The garage entry is the last of the two, so dropping it leaves play as the only known
    // screen.
    ui->ModeUI.pop_back();  // no garage screen
    std::vector<std::string> lines;
    platform::Debug::logMessageReceived().Subscribe(
        [&](const std::string& m, const std::string&, platform::LogType) { lines.push_back(m); });
    cm->SetModeGarage();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "No such Mode: ModeGarage"), lines.end());
    EXPECT_TRUE(ui->ModeUI[0].UICanvas->enabled());
}

TEST_F(CityFixture, FirstRunFlagReadsTrueUntilTheSceneEnds) {
    // With nothing stored, the two flags default in opposite ways: first run reads true and
    // tutorial done reads false.
    EXPECT_TRUE(ContentManager::IsFirstRun());
    EXPECT_FALSE(ContentManager::IsTutorialDone());
    StartCity();
    EXPECT_TRUE(ContentManager::IsFirstRun());
    platform::Runtime::Shutdown();  // the manager is disabled with the scene
    EXPECT_FALSE(ContentManager::IsFirstRun());
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("IsFirstRun", -1), 0);
    // Without this the next read would come from the cache and prove nothing about the store.
    ContentManager::ResetFlagCache();
    EXPECT_FALSE(ContentManager::IsFirstRun());  // a later launch reads it back
}

TEST_F(CityFixture, TutorialFlagIsStoredAndCached) {
    ContentManager::IsTutorialDone(true);
    EXPECT_EQ(Prefs::GetInt("IsTutorialDone"), 1);
    Prefs::SetInt("IsTutorialDone", 0);  // the cache wins for the rest of the process
    EXPECT_TRUE(ContentManager::IsTutorialDone());
}
