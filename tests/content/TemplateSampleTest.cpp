// The template sample played as a player would, and the city's pause on the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/CityHandle.h"
#include "content/Scenes.h"
#include "content/TemplateSample.h"
#include "game/core/ContentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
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
    // The unlocked level is the one that is played.
    ASSERT_TRUE(PressInto("LevelButton2", content::SCENE_SAMPLE_LEVEL));
    EXPECT_EQ(Template::SimpleIoC::Instance().Resolve<Template::ILevelModel>()->CurrentLevel(), 1);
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

namespace {

// Where an element is on the screen ("Root/Child/..." for one inside a root): its centre, or
// the point at this fraction of its width.
platform::Vector2 OnScreen(const std::string& path, float across = 0.5f) {
    const std::size_t slash = path.find('/');
    GameObject* go = GameObject::Find(path.substr(0, slash));
    if (slash != std::string::npos)
        go = &go->transform().Find(path.substr(slash + 1))->gameObject();
    const auto rect = go->GetComponent<platform::RectTransform>()->rect();
    const platform::Vector2 at{rect.x + rect.width * across, rect.center().y};
    return GameObject::Find("PauseCanvas")->GetComponent<platform::Canvas>()->CanvasToScreen(at);
}

}  // namespace

TEST_F(SampleTest, OnlyATapBesideThePausesCardsClosesThemNotATapOrADragOnThem) {
    SceneManager::LoadScene(content::SCENE_CITY);
    Frame();
    Frame();
    TapBack();
    GameObject::Find("SoundButton")->GetComponent<platform::Button>()->Press();
    Frames(20);
    ASSERT_EQ(Template::DefaultPanel::OpenPanelCount(), 2);
    auto* volume = GameObject::Find("SoundSettings")
                       ->transform()
                       .Find("Card/SoundRow/Volume")
                       ->gameObject()
                       .GetComponent<platform::Slider>();
    const float before = volume->value();

    // The sound slider dragged from its middle to near its right end.
    platform::EventSystem::PointerDown(OnScreen("SoundSettings/Card/SoundRow/Volume"));
    platform::EventSystem::PointerDrag(OnScreen("SoundSettings/Card/SoundRow/Volume", 0.7f));
    platform::EventSystem::PointerDrag(OnScreen("SoundSettings/Card/SoundRow/Volume", 0.9f));
    platform::EventSystem::PointerUp(OnScreen("SoundSettings/Card/SoundRow/Volume", 0.9f));
    Frames(20);
    EXPECT_GT(volume->value(), before + 0.2f);
    EXPECT_EQ(Template::DefaultPanel::OpenPanelCount(), 2) << "the settings stay after a drag";

    // A tap on a card's title leaves it open; one on the dimmed screen beside it closes it.
    for (int open = 2; open >= 1; --open) {
        const platform::Vector2 title =
            OnScreen(open == 2 ? "SoundSettings/Card/Title" : "PausePopup/Card/Title");
        platform::EventSystem::PointerDown(title);
        platform::EventSystem::PointerUp(title);
        Frames(20);
        EXPECT_EQ(Template::DefaultPanel::OpenPanelCount(), open) << "a tap on the card";
        platform::EventSystem::PointerDown({5, 5});
        platform::EventSystem::PointerUp({5, 5});
        Frames(20);
        EXPECT_EQ(Template::DefaultPanel::OpenPanelCount(), open - 1) << "a tap beside it";
    }
}

}  // namespace
