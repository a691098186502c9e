#include "content/Scenes.h"

#include "content/CityScene.h"
#include "game/ContentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content {

void RegisterScenes() {
    platform::SceneManager::Register(SCENE_CITY, 1, BuildCity);
}

Dron::ContentManager* FindContentManager() {
    for (platform::GameObject* go : platform::GameObject::All())
        if (!go->isDestroyed())
            if (auto* cm = go->GetComponent<Dron::ContentManager>()) return cm;
    return nullptr;
}

}  // namespace content
