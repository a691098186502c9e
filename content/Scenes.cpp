/*
 * Ties scene names and indices to the functions that build them, so a scene's content is made by
 * code when its builder runs. The run's options travel inside those builders.
 */
#include "content/Scenes.h"

#include <utility>

#include "content/StartScene.h"
#include "content/StartupScene.h"
#include "content/TemplateSample.h"
#include "platform/core/Scene.h"
#include "sdk/events/RovaEvents.h"

namespace content {

std::vector<std::string> OpenableScenes() {
    return {SCENE_CITY, SCENE_SAMPLE_MENU, SCENE_SAMPLE_GRID, SCENE_SAMPLE_LEVEL};
}

void RegisterScenes(CityRunOptions options, std::string firstScene, bool bundles) {
    using platform::SceneManager;
    SceneManager::Register(
        RovaEvents::RovaEvents::CUSTOM_CODE_SCENE_NAME, 0,
        [bundles](platform::Scene& scene) { BuildCustomCodeScene(scene, bundles); });
    // Copies options, because the city's builder below moves them away; registering the city first
    // would leave this copy moved-from.
    SceneManager::Register(SCENE_START, 1,
                           [options, firstScene = std::move(firstScene)](platform::Scene& scene) {
                               BuildStartScene(scene, options, firstScene);
                           });
    SceneManager::Register(SCENE_CITY, 2, [options = std::move(options)](platform::Scene& scene) {
        BuildCity(scene, options);
    });
    // Indices 0 to 2 are taken above, so the samples start at 3.
    RegisterSampleScenes(3);
}

}  // namespace content
