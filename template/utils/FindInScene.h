#pragma once
// The template's scene lookups: the active components of a type on the live objects (those kept
// across scene loads included), in creation order.
#include <vector>

#include "platform/core/GameObject.h"

namespace Template {

template <typename T>
std::vector<T*> FindAllInScene() {
    std::vector<T*> found;
    for (platform::GameObject* go : platform::GameObject::All())
        if (!go->isDestroyed() && go->activeInHierarchy())
            for (T* component : go->GetComponents<T>())
                if (component->enabled()) found.push_back(component);
    return found;
}

// The first of them, or null.
template <typename T>
T* FindInScene() {
    const std::vector<T*> found = FindAllInScene<T>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace Template
