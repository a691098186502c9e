/*
 * Gives other objects the scene's neighbours through Navigator() and a way to bind buttons to
 * them.
 */
#include "template/navigation/GameController.h"

#include <utility>

#include "platform/ui/Button.h"

namespace Template {

std::string GameController::NextScene() {
    return Navigator().NextScene();
}

std::string GameController::BackScene() {
    return Navigator().PreviousScene();
}

void GameController::AddNavigation(platform::Button* button, const std::string& scene, bool async,
                                   Action action) {
    DefaultStartSettings::AddNavigation(button, scene, async, std::move(action));
}

void GameController::Navigation() {
    // Runs after Awake has filled Back, so BackButton replaces it even when empty; the back key
    // then has no button to click.
    Back = BackButton;
}

}  // namespace Template
