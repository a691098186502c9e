// The check that closes the city's build: the shipped city leaves nothing unwired, and a
// reference left unset is named (component and field) in a logged error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "content/Autopilot.h"
#include "content/CityHandle.h"
#include "content/CityWiring.h"
#include "content/Scenes.h"
#include "game/core/ContentManager.h"
#include "game/garage/UIStatsController.h"
#include "game/missions/FinishPanel.h"
#include "game/missions/MissionController.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using platform::LogType;

// The real city, flown by the autopilot so its references are checked too.
class CityWiringTest : public platform::HeadlessEngineTest {
  protected:
    CityWiringTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        platform::Prefs::OpenMemory();
        HeadlessEngineTest::SetUp();
        platform::Screen::SetSize(1280, 720);
        content::CityRunOptions options;
        options.autopilot = true;
        options.built = [this](content::CityHandle& city) { handle = &city; };
        content::RegisterScenes(std::move(options));
        platform::SceneManager::LoadScene(content::SCENE_CITY);
        // The scene is built at the end of the first frame; the second is the city's own first
        // frame.
        Frames(2);
        ASSERT_NE(handle.get(), nullptr);
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
    }
    Dron::ContentManager& manager() { return *handle->manager; }
    // Relies on the autopilot being the last controller in the list. The cast is to a reference,
    // so another controller in that place throws std::bad_cast instead of giving a null to trip
    // over later.
    content::Autopilot& pilot() {
        return dynamic_cast<content::Autopilot&>(*manager().ControllersList.back());
    }
    platform::Ref<content::CityHandle> handle;
};

TEST_F(CityWiringTest, TheBuiltCityHasEveryReferenceWired) {
    // An empty name means that no gap was found.
    EXPECT_EQ(content::FirstUnwired(*handle), "");
    // Looks for the common tail of the error text, so a complaint about any component logged
    // during the build fails here.
    EXPECT_FALSE(Logged(LogType::Error, "was not wired"));
}

TEST_F(CityWiringTest, AReferenceLeftUnsetIsNamedByComponentAndField) {
    const struct {
        const char* name;
        // Clears fields in the live city through the references it is given; the loop below puts
        // them back.
        std::function<void(Dron::ContentManager&, content::Autopilot&)> unwire;
    } cases[] = {
        {"ContentManager.MiniMap",
         [](Dron::ContentManager& cm, content::Autopilot& pilot) { cm.MiniMap = nullptr; }},
        {"UIStatsController.PriceComfortText",
         [](Dron::ContentManager& cm, content::Autopilot& pilot) {
             cm.UIStats->PriceComfortText = nullptr;
         }},
        {"FinishPanel.TipsText",
         [](Dron::ContentManager& cm, content::Autopilot& pilot) {
             cm.missionController->Finish->TipsText = nullptr;
         }},
        {"Autopilot.UpgradeButtons[2]",
         [](Dron::ContentManager& cm, content::Autopilot& pilot) {
             pilot.UpgradeButtons[2] = nullptr;
         }},
        // Of two gaps the one met first is named: the manager's before its parts'.
        {"ContentManager.SndHelix",
         [](Dron::ContentManager& cm, content::Autopilot& pilot) {
             // Cleared first but not the name expected: the order in which the references are
             // checked decides, not the order in which they were lost.
             pilot.PlayButton = nullptr;
             cm.SndHelix = nullptr;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the whole city: what the cases unset is put back after each.
        Dron::FinishPanel& finish = *manager().missionController->Finish;
        // make_tuple copies the references, so the originals outlive the clearing. A new case that
        // clears another field must add it both here and to the tie below, or the gap carries over
        // into the cases after it.
        const auto saved = std::make_tuple(manager().MiniMap, manager().SndHelix,
                                           manager().UIStats->PriceComfortText, finish.TipsText,
                                           pilot().UpgradeButtons[2], pilot().PlayButton);
        // No frame runs between this and the restoring below, so the game's own updates never meet
        // the missing reference.
        c.unwire(manager(), pilot());
        EXPECT_EQ(content::FirstUnwired(*handle), c.name);
        // The first call only names the gap; this one also reports it, for example as "City:
        // FinishPanel.TipsText was not wired".
        EXPECT_FALSE(content::CheckCityWiring(*handle));
        EXPECT_TRUE(Logged(LogType::Error, std::string("City: ") + c.name + " was not wired"));
        // tie binds to the live fields, so assigning the saved tuple writes them all back. Its
        // order must match that of make_tuple: several fields may share a type, and a swap among
        // those would compile.
        std::tie(manager().MiniMap, manager().SndHelix, manager().UIStats->PriceComfortText,
                 finish.TipsText, pilot().UpgradeButtons[2], pilot().PlayButton) = saved;
        // Shows that the city is whole again, so the next case cannot be answered with this one's
        // gap.
        EXPECT_EQ(content::FirstUnwired(*handle), "");
    }
}

}  // namespace
