#pragma once
// Draws one primitive mesh at its object's transform with a material; the window backend walks
// the list of active renderers each frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Vector.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

class MeshRenderer : public Behaviour {
  public:
    PrimitiveType mesh() const { return mesh_; }
    void mesh(PrimitiveType value) { mesh_ = value; }
    // The material; objects may share one, so a colour change shows on all of them.
    const std::shared_ptr<Material>& material() const { return material_; }
    void material(std::shared_ptr<Material> value) { material_ = std::move(value); }
    // Draw order for overlapping flat pieces: layer name, then order within the layer.
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void sortingLayerName(const std::string& value) { sortingLayerName_ = value; }
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int value) { sortingOrder_ = value; }
    bool castShadows = true;
    // The centre of the drawn mesh in the world (every primitive is centred on its object).
    Vector3 boundsCenter() const;

    // Every renderer that is active and enabled, in the order they became so.
    static const std::vector<MeshRenderer*>& All();

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

  private:
    PrimitiveType mesh_ = PrimitiveType::Cube;
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
};

}  // namespace platform
