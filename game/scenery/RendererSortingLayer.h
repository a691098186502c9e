#pragma once
// Puts its object's renderer into a sorting layer and order chosen in the scene, so flat pieces
// lying on one another draw in a fixed order.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class MeshRenderer;
}

namespace Dron {

class RendererSortingLayer : public platform::Component {
  public:
    // The object's renderer, looked up on first use; null (and an error logged) when it has none.
    platform::MeshRenderer* mRenderer();

    // Sets the renderer's layer and order.
    void Start() override;

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

  private:
    platform::Ref<platform::MeshRenderer> _renderer;
};

}  // namespace Dron
