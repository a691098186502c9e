#include "content/Scenes.h"

#include <utility>

#include "content/StartScene.h"
#include "content/StartupScene.h"
#include "platform/core/Scene.h"
#include "sdk/events/RovaEvents.h"

namespace content {

void RegisterScenes(CityRunOptions options, bool bundles) {
    using platform::SceneManager;
    SceneManager::Register(
        RovaEvents::RovaEvents::CUSTOM_CODE_SCENE_NAME, 0,
        [bundles](platform::Scene& scene) { BuildCustomCodeScene(scene, bundles); });
    SceneManager::Register(SCENE_START, 1,
                           [options](platform::Scene& scene) { BuildStartScene(scene, options); });
    SceneManager::Register(SCENE_CITY, 2, [options = std::move(options)](platform::Scene& scene) {
        BuildCity(scene, options);
    });
}

}  // namespace content
