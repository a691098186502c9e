/*
 * Awake gives back muted volumes before Start begins the scene load; Progress and IsDone read the
 * stored operation and answer 0 and false until it exists.
 */
#include "game/StartGame.h"

#include "game/core/ContentManager.h"
#include "platform/core/Scene.h"
#include "sdk/events/units/Ad.h"

namespace Dron {

void StartGame::Awake() {
    ContentManager::RestoreVolumesBeforeWindow();
}

void StartGame::Start() {
    loading_ = platform::SceneManager::LoadSceneAsync(sceneName);
    RovaEvents::Ad::Banner::SetBannerVisible(false);
}

float StartGame::Progress() const {
    return loading_ ? loading_->progress() : 0.0f;
}

bool StartGame::IsDone() const {
    return loading_ && loading_->isDone();
}

}  // namespace Dron
