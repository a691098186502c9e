/*
 * Turns button clicks into scene changes. AddNavigation picks the route when the button is bound,
 * not when it is clicked: quit, plain load, or fade through a Dummy overlay. The chosen handler
 * keeps its own copies of the scene name and action, and plain loads end in LoadPlainly.
 */
#include "template/navigation/DefaultStartSettings.h"

#include <utility>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "template/navigation/Dummy.h"
#include "template/navigation/SceneNavigation.h"
#include "template/utils/FindInScene.h"
#include "template/utils/Utils.h"

namespace Template {

namespace {

// The plain transition's click: the action first, then the load.
void LoadPlainly(const std::string& sceneName, const DefaultStartSettings::Action& action) {
    // An empty std::function throws when called, and callers such as MenuController pass nullptr
    // as the action.
    if (action) action();
    platform::SceneManager::LoadScene(sceneName);
}

}  // namespace

void DefaultStartSettings::Awake() {
    platform::Screen::sleepTimeout(platform::SleepTimeout::NeverSleep);
}

void DefaultStartSettings::AddNavigation(platform::Button* button, const std::string& sceneName,
                                         bool async, Action action) {
    if (!button) return;
    // Tested before async, so "Exit" quits at once whatever async says, and no scene of that name
    // is looked up.
    if (sceneName == SceneNavigation::Exit) {
        button->onClick.Subscribe([] {
            Utils::PrintErrorMessage("Application.Quit");
            platform::Application::Quit();
        });
        return;
    }
    if (!async) {
        SimpleTransition(button, sceneName, std::move(action));
        return;
    }
    // A surviving overlay counts: it is among the scene's live objects.
    Dummy* dummy = FindInScene<Dummy>();
    // The search happens at binding, so an overlay that appears later is not used by this button.
    if (!dummy) {
        Utils::PrintErrorMessage(
            "На сцене нет объякта со скриптом Dummy. Осуществлен обычный переход");
        SimpleTransition(button, sceneName, std::move(action));
        return;
    }
    // The handler may outlive the overlay, so it holds a Ref, which tests false once the object is
    // gone, and checks it on each click.
    platform::Ref<Dummy> overlay(dummy);
    button->onClick.Subscribe([overlay, sceneName, action = std::move(action)] {
        if (overlay) {
            overlay->LoadSceneAsycn(sceneName, action);
            return;
        }
        // The overlay went away since binding: the scene still changes, plainly.
        LoadPlainly(sceneName, action);
    });
}

void DefaultStartSettings::AddNavigation(platform::Button* button,
                                         std::function<void()> navigation) {
    if (button && navigation) button->onClick.Subscribe(std::move(navigation));
}

// Has no null check of its own: AddNavigation has already returned for a null button.
void DefaultStartSettings::SimpleTransition(platform::Button* button, const std::string& sceneName,
                                            Action action) {
    button->onClick.Subscribe(
        [sceneName, action = std::move(action)] { LoadPlainly(sceneName, action); });
}

}  // namespace Template
