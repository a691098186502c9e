/*
 * Answers each query by walking from the object up through its ancestors and folding every group
 * met into one result.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {

namespace {
template <typename F>
void ForGroupsAbove(const GameObject& go, F&& f) {
    // The walk includes the object itself; with no group on the way, the callers' starting values
    // of 1 and true stand.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) f(*g);
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& go) {
    float a = 1.0f;
    // Nested groups of 0.5 and 0.5 give 0.25.
    ForGroupsAbove(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& go) {
    bool ok = true;
    ForGroupsAbove(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& go) {
    bool ok = true;
    ForGroupsAbove(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace platform
