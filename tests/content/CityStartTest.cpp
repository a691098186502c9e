// The city's start as the player sees it: what the first frame of the game scene shows.
#include <gtest/gtest.h>

#include "content/CityHandle.h"
#include "content/Scenes.h"
#include "game/core/ContentManager.h"
#include "game/garage/UIStatsController.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class CityStartTest : public platform::HeadlessEngineTest {
  protected:
    CityStartTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        platform::Prefs::OpenMemory();
        HeadlessEngineTest::SetUp();
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& city) { manager = city.manager; };
        content::RegisterScenes(std::move(options));
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
    }
    platform::Ref<Dron::ContentManager> manager;
};

}  // namespace

TEST_F(CityStartTest, StoredBalanceIsOnTheGameScreenAfterTheFirstFrame) {
    // Not the starting balance of 400, so a screen set up before the data loads shows wrong.
    platform::Prefs::SetInt("DronCoins", 1234);
    platform::SceneManager::LoadScene(content::SCENE_CITY);
    Frame();  // the scene is built at the end of this frame
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), content::SCENE_CITY);
    Frame();  // the city's first frame

    Dron::ContentManager* cm = manager.get();
    ASSERT_NE(cm, nullptr);
    ASSERT_NE(cm->UIStats.get(), nullptr);
    ASSERT_NE(cm->UIStats->GmCoinText.get(), nullptr);
    EXPECT_EQ(cm->UIStats->GmCoinText->text(), "1234");
}
