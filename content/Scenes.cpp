#include "content/Scenes.h"

#include <utility>

#include "platform/core/Scene.h"

namespace content {

void RegisterScenes(CityRunOptions options) {
    platform::SceneManager::Register(
        SCENE_CITY, 1,
        [options = std::move(options)](platform::Scene& scene) { BuildCity(scene, options); });
}

}  // namespace content
