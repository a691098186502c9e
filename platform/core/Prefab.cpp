/*
 * Builds an object tree by calling the stored factory; an empty prefab logs an error and yields
 * null.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace platform {

GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!factory_) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    return factory_(parent);
}

}  // namespace platform
