#pragma once
// The framework's scene singletons: the first object of a kind that wakes becomes the instance
// and is kept across scene loads; a later one destroys its own object.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace RovaUtils {

// Call from Awake; false when self is a later object, which is then being destroyed.
template <typename T>
bool KeepFirstInstance(T* self, platform::Ref<T>& instance) {
    if (instance && instance.get() != self) {
        platform::GameObject::Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    platform::GameObject::DontDestroyOnLoad(&self->gameObject());
    return true;
}

}  // namespace RovaUtils
