// The template sample played as a player would, and the city's pause on the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/CityHandle.h"
#include "content/Scenes.h"
#include "content/TemplateSample.h"
#include "game/ContentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "template/levels/LevelButton.h"
#include "template/levels/LevelStates.h"
#include "template/levels/PausePopup.h"
#include "template/panels/DefaultPanel.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using platform::GameObject;
using platform::SceneManager;

class SampleTest : public platform::HeadlessEngineTest {
  protected:
    SampleTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("skyfare-sample-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        platform::Prefs::OpenFile(dir.string());
        HeadlessEngineTest::SetUp();
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& city) { manager = city.manager; };
        content::RegisterScenes(std::move(options));
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    // Presses the named button, then runs frames until the active scene is `scene`.
    bool PressInto(const std::string& button, const std::string& scene) {
        GameObject* go = GameObject::Find(button);
        if (!go || !go->GetComponent<platform::Button>()->Press()) return false;
        for (int i = 0; i < 10 && SceneManager::GetActiveScene().name() != scene; ++i) Frame();
        Frame();
        return SceneManager::GetActiveScene().name() == scene;
    }
    void TapBack() {
        platform::Input::SetKey(platform::Input::BackKey, true);
        Frame();
        platform::Input::SetKey(platform::Input::BackKey, false);
        Frame();
    }
    std::filesystem::path dir;
    platform::Ref<Dron::ContentManager> manager;
};

TEST_F(SampleTest, PlaysFromTheMenuToAWonLevelAndTheUnlockOutlastsARestart) {
    SceneManager::LoadScene(content::SCENE_SAMPLE_MENU);
    Frame();
    ASSERT_TRUE(PressInto("PlayButton", content::SCENE_SAMPLE_GRID));
    ASSERT_TRUE(PressInto("LevelButton1", content::SCENE_SAMPLE_LEVEL));
    GameObject::Find("WinButton")->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);  // the finish popup stops the clock
    // The win went to analytics under the level's zero-based name.
    EXPECT_TRUE(Logged(platform::LogType::Log, "LevelWin, nameLevel=Game/lvl0, mode=classic"));
    ASSERT_TRUE(PressInto("NextButton", content::SCENE_SAMPLE_LEVEL));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    auto model = Template::SimpleIoC::Instance().Resolve<Template::ILevelModel>();
    EXPECT_EQ(model->CurrentLevel(), 1);

    // The back key pauses the level; Menu leaves for the grid with the clock running again.
    TapBack();
    auto* pause = GameObject::Find("PausePopup")->GetComponent<Template::PausePopup>();
    ASSERT_TRUE(pause->IsOpen);
    ASSERT_TRUE(PressInto("MenuButton", content::SCENE_SAMPLE_GRID));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);

    // A restart: the store is read back from its file, and the grid is built from it.
    platform::Prefs::Close();
    platform::Prefs::OpenFile(dir.string());
    SceneManager::LoadScene(content::SCENE_SAMPLE_GRID);
    Frame();
    Frame();
    const auto& states = Template::LevelStates::Get();
    auto* first = GameObject::Find("LevelButton1")->GetComponent<Template::LevelButton>();
    auto* second = GameObject::Find("LevelButton2")->GetComponent<Template::LevelButton>();
    auto* third = GameObject::Find("LevelButton3")->GetComponent<Template::LevelButton>();
    EXPECT_EQ(first->State(), states.completed);
    EXPECT_EQ(second->State(), states.avaliable);
    EXPECT_TRUE(second->CasheButton()->interactable);
    EXPECT_EQ(third->State(), states.blocked);
}

TEST_F(SampleTest, BackKeyPausesTheCityAndResumeGivesBackItsTimeScale) {
    SceneManager::LoadScene(content::SCENE_CITY);
    Frame();
    Frame();
    ASSERT_NE(manager.get(), nullptr);
    platform::Time::timeScale(0.5f);
    TapBack();
    auto* pause = GameObject::Find("PausePopup")->GetComponent<Template::PausePopup>();
    ASSERT_TRUE(pause->IsOpen);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // The settings open over the pause; the back key closes them first, then the pause.
    GameObject::Find("SoundButton")->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(Template::DefaultPanel::OpenPanelCount(), 2);
    TapBack();
    EXPECT_EQ(Template::DefaultPanel::OpenPanelCount(), 1);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    GameObject::Find("ResumeButton")->GetComponent<platform::Button>()->Press();
    EXPECT_FALSE(pause->IsOpen);
    EXPECT_EQ(platform::Time::timeScale(), 0.5f);
}

}  // namespace
