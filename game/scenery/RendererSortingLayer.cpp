/*
 * Applies the layer and order once, at start, so a field changed later reaches the renderer only
 * if Start runs again.
 */
#include "game/scenery/RendererSortingLayer.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace Dron {

platform::MeshRenderer* RendererSortingLayer::mRenderer() {
    if (!_renderer) {
        // A found renderer is kept; a failed lookup is not, so the next call searches and logs
        // again.
        _renderer = gameObject().GetComponent<platform::MeshRenderer>();
        if (!_renderer)
            platform::Debug::LogError("RendererSortingLayer: '" + gameObject().name() +
                                      "' has no renderer");
    }
    return _renderer.get();
}

void RendererSortingLayer::Start() {
    platform::MeshRenderer* r = mRenderer();
    if (!r) return;
    r->sortingLayerName(sortingLayerName);
    r->sortingOrder(sortingOrder);
}

}  // namespace Dron
