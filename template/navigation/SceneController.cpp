/*
 * Drives a scene's buttons and back key. Awake makes sure Back exists and then lets the subclass
 * bind through Navigation(), which usually asks Navigator() for the neighbours. Update later
 * offers a released back key to the outside holder, the open panels and Back, in that order.
 */
#include "template/navigation/SceneController.h"

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "template/navigation/SceneNavigation.h"
#include "template/panels/DefaultPanel.h"
#include "template/utils/FindInScene.h"
#include "template/utils/NullReferenceException.h"
#include "template/utils/Utils.h"

namespace Template {

namespace {

// One function shared by every controller, so a hold set in one scene still applies in the next.
std::function<bool()>& HeldElsewhere() {
    static std::function<bool()> held;
    return held;
}

}  // namespace

void SceneController::BackKeyHeldElsewhere(std::function<bool()> held) {
    HeldElsewhere() = std::move(held);
}

ISceneNavigation& SceneController::Navigator() {
    // A custom navigation wins even after the scene's own was found; setting a null one returns to
    // the scene's.
    if (custom_) return *custom_;
    // If the kept object has been destroyed, found_ tests false and the scene is searched again.
    if (looked_ && found_) return *found_;
    const std::vector<SceneNavigation*> all = FindAllInScene<SceneNavigation>();
    if (all.empty()) {
        Utils::PrintErrorMessage("На сцене нет объекта со скриптом SceneNavigation");
        throw NullReferenceException("sceneNavigation");
    }
    if (all.size() > 1)
        Utils::PrintErrorMessage("На сцене более одного объекта со скриптом SceneNavigation");
    found_ = all.front();
    looked_ = true;
    return *found_;
}

void SceneController::Navigator(std::shared_ptr<ISceneNavigation> navigation) {
    custom_ = std::move(navigation);
}

void SceneController::Awake() {
    DefaultStartSettings::Awake();
    if (!Back) Back = platform::GameObject::Create("BackButton")->AddComponent<platform::Button>();
    Navigation();
}

void SceneController::Update() {
    if (!platform::Input::GetKeyUp(platform::Input::BackKey)) return;
    // Each branch that acts returns, so one key release never both closes a panel and leaves the
    // scene.
    if (HeldElsewhere() && HeldElsewhere()()) return;
    if (DefaultPanel::OpenPanelCount() > 0) {
        DefaultPanel::CloseLastPanel();
        return;
    }
    // As if it had been clicked: its handlers run even when the button itself is hidden.
    if (Back) Back->onClick.Invoke();
}

}  // namespace Template
