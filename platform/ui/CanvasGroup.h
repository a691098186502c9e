#pragma once
// Fades and locks a whole branch of the UI: alpha multiplies the colours below it; a group that
// is not interactable (or does not block the pointer) lets no clicks reach its elements.
#include "platform/core/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of every group on the object and above it.
    static float AlphaOf(const GameObject& go);
    // False when a group on the object or above it is not interactable.
    static bool InteractableAt(const GameObject& go);
    // False when a group on the object or above it lets the pointer through.
    static bool BlocksRaycastsAt(const GameObject& go);
};

}  // namespace platform
