/*
 * These tests drive the menu from outside, through the back key and the Play button, and watch
 * which scene gets built. The fixture registers two scenes whose builders only write down their
 * names, and Menu sets up the navigation data, an optional overlay and the controller. Key presses
 * and scene loads take effect during frames, so each action is followed by at least one Frame
 * before the result is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "template/navigation/Dummy.h"
#include "template/navigation/MenuController.h"
#include "template/navigation/SceneNavigation.h"
#include "template/navigation/Undestroyable.h"
#include "template/utils/NullReferenceException.h"
#include "tests/template/PanelFixture.h"

namespace Template {
namespace {

using platform::Application;
using platform::GameObject;
using platform::Input;
using platform::LogType;
using platform::SceneManager;

class NavigationTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The current scene count serves as the next free index, so the two scenes get different
        // ones. The builders append to built, so a scene loaded twice would show as a doubled
        // name.
        for (const char* name : {"menu", "grid"})
            SceneManager::Register(name, SceneManager::sceneCountInBuildSettings(),
                                   [this, name](platform::Scene&) { built += name; });
    }
    // A menu leading to next, back to previous; withDummy adds a kept overlay.
    MenuController* Menu(const std::string& next, const std::string& previous, bool async,
                         bool withDummy = false) {
        // The navigation object and the overlay must exist before the controller wakes, because it
        // looks for them at that moment and logs an error when one it needs is absent.
        auto* nav = GameObject::Create("Navigation")->AddComponent<SceneNavigation>();
        nav->nextScene = next;
        nav->previousScene = previous;
        if (withDummy) {
            GameObject* overlay = GameObject::Create("Overlay");
            overlay->AddComponent<Undestroyable>();
            dummy = overlay->AddComponent<Dummy>();
        }
        GameObject* go = GameObject::Create("Menu");
        // The controller is added to an inactive object, so it wakes in SetActive(true) with its
        // button and transition mode already set.
        go->SetActive(false);
        auto* menu = go->AddComponent<MenuController>();
        menu->PlayButton = GameObject::Create("Play")->AddComponent<platform::Button>();
        menu->IsAsyncTransition = async;
        go->SetActive(true);
        return menu;
    }
    // Holds the key for one frame and releases it for the next, so that a second call counts as a
    // new press.
    void TapBack() {
        Input::SetKey(Input::BackKey, true);
        Frame();
        Input::SetKey(Input::BackKey, false);
        Frame();
    }
    std::string built;
    Dummy* dummy = nullptr;
};

TEST_F(NavigationTest, BackKeyClosesTheNewestPanelFirstThenQuitsThroughExit) {
    Menu("grid", SceneNavigation::Exit, false);
    Popup popup = MakePopup("Popup");
    popup.panel->OpenPanel();
    TapBack();
    EXPECT_FALSE(popup.panel->IsOpen);
    // The open panel uses up the first press, so it must not also reach the menu, whose way back
    // is Exit.
    EXPECT_FALSE(Application::QuitRequested());
    TapBack();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(Logged(LogType::Error, "Application.Quit"));
}

TEST_F(NavigationTest, FadedTransitionWithoutAnOverlayLoadsPlainly) {
    MenuController* menu = Menu("grid", "menu", true);
    // The controller reports the absent overlay when it wakes, before any button is pressed. The
    // transition then loads the scene without a fade.
    EXPECT_TRUE(Logged(LogType::Error, "На сцене нет объякта со скриптом Dummy"));
    menu->PlayButton->Press();
    Frame();
    EXPECT_EQ(built, "grid");
}

TEST_F(NavigationTest, FadedTransitionCoversTheLoadAndClearsOnTheSurvivingOverlay) {
    MenuController* menu = Menu("grid", "menu", true, true);
    platform::CanvasGroup& black = dummy->Blackness();
    EXPECT_FLOAT_EQ(black.alpha, 0);
    menu->PlayButton->Press();
    int frames = 0;
    bool wasOpaqueAtLoad = false;
    // The loop runs until the scene is built and the overlay is clear again. The bound of 20
    // frames stops it if the fade never ends.
    while (frames < 20 && (built.empty() || black.alpha > 0)) {
        Frame();
        ++frames;
        // Opacity is sampled after the frame, from the frame in which the scene was built onwards,
        // so it shows whether the new scene first appeared behind a black overlay.
        if (!built.empty() && !wasOpaqueAtLoad) wasOpaqueAtLoad = black.alpha >= 1;
    }
    EXPECT_EQ(built, "grid");
    EXPECT_TRUE(wasOpaqueAtLoad);
    EXPECT_FLOAT_EQ(black.alpha, 0);
    // The whole change, with fade, load and clearing, must fit into five frames.
    EXPECT_LE(frames, 5);
    // A second overlay of the same name in the new scene goes; the first stays.
    GameObject* copy = GameObject::Create("Overlay");
    copy->AddComponent<Undestroyable>();
    // The second overlay counts as destroyed as soon as the component is added, even before the
    // next frame.
    EXPECT_TRUE(copy->isDestroyed());
    Frame();
    // The lookup by name must lead to the overlay that came from the old scene, which also shows
    // that dummy is still valid after the load.
    EXPECT_EQ(GameObject::Find("Overlay"), &dummy->gameObject());
}

TEST_F(NavigationTest, AControllerWithoutNavigationFailsToWake) {
    GameObject* go = GameObject::Create("Menu");
    go->SetActive(false);
    go->AddComponent<MenuController>()->PlayButton =
        GameObject::Create("Play")->AddComponent<platform::Button>();
    // The exception passes out of SetActive to the caller, because waking happens inside that
    // call. The error is logged before it leaves.
    EXPECT_THROW(go->SetActive(true), NullReferenceException);
    EXPECT_TRUE(Logged(LogType::Error, "На сцене нет объекта со скриптом SceneNavigation"));
}

}  // namespace
}  // namespace Template
