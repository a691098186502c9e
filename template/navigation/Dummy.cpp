/*
 * Covers a scene change with an overlay. LoadSceneAsycn starts the LoadScene routine, which awaits
 * the fade-in, the background load and the fade-out in turn. The steps share one CanvasGroup, held
 * through a Ref because it can vanish while a routine is suspended.
 */
#include "template/navigation/Dummy.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"

namespace Template {

platform::CanvasGroup& Dummy::Blackness() {
    if (!blackness) {
        blackness = gameObject().GetComponent<platform::CanvasGroup>();
        if (!blackness) {
            blackness = gameObject().AddComponent<platform::CanvasGroup>();
            // Applies to a group added here; one already on the object keeps its alpha.
            blackness->alpha = 0;
        }
    }
    return *blackness;
}

void Dummy::Awake() {
    platform::CanvasGroup& group = Blackness();
    group.blocksRaycasts = group.alpha > 0;
}

void Dummy::LoadSceneAsycn(const std::string& sceneName, std::function<void()> SceneCloseAction) {
    StartCoroutine(LoadScene(sceneName, std::move(SceneCloseAction)));
}

platform::Routine Dummy::LoadScene(std::string sceneName, std::function<void()> SceneCloseAction) {
    platform::Ref<platform::CanvasGroup> group(&Blackness());
    co_await Extensions::FadeInAsync(group);
    // Runs once the fade-in has ended and before the load starts, so the old scene is still there
    // for the action.
    if (SceneCloseAction) SceneCloseAction();
    std::shared_ptr<platform::AsyncOperation> loading =
        platform::SceneManager::LoadSceneAsync(sceneName);
    co_await loading;
    co_await Extensions::FadeOutAsync(group);
}

namespace Extensions {

platform::Routine FadeInAsync(platform::Ref<platform::CanvasGroup> group) {
    if (group) group->blocksRaycasts = true;
    while (group && group->alpha < 1) {
        co_await platform::NextFrame{};
        // Checked again because the group may have gone during the frame. The clamp ends any start
        // at 1: from 0.5, min(1, 1.5) gives 1.
        if (group) group->alpha = std::min(1.0f, group->alpha + 1.0f);
    }
}

platform::Routine FadeOutAsync(platform::Ref<platform::CanvasGroup> group) {
    while (group && group->alpha > 0) {
        co_await platform::NextFrame{};
        if (group) group->alpha = std::max(0.0f, group->alpha - 1.0f);
    }
    if (group) group->blocksRaycasts = false;
}

}  // namespace Extensions

}  // namespace Template
