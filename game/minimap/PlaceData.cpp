/*
 * Gathers a marker's UI parts once, at construction, and pairs its target pointer with a life
 * token, so that a destroyed target reads as null.
 */
#include "game/minimap/PlaceData.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Dron {

PlaceData::PlaceData(platform::GameObject* go, int markerId) : placeGO(go), id(markerId) {
    if (!go) return;
    placeRect = go->GetComponent<platform::RectTransform>();
    placeImage = go->GetComponentInChildren<platform::Image>(true);
    placeParticle = go->GetComponentInChildren<platform::ParticleSystem>(true);
}

platform::Transform* PlaceData::GOTransform() const {
    // The raw pointer is kept after its object dies; the expired token is what hides it.
    return goTransform && !targetLife.expired() ? goTransform : nullptr;
}

void PlaceData::GOTransform(platform::Transform* t) {
    goTransform = t;
    if (t)
        targetLife = t->gameObject().LifeToken();
    else
        targetLife.reset();
}

}  // namespace Dron
