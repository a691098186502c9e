#pragma once
// Many still meshes drawn as one piece of scenery (a city's facades, pavements, lamps, trees):
// they cost no object each, and the drawing backend keeps them in buffers on the GPU that it
// refills only when a batch changes (its version moves) or one is switched on or off.
#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

class MeshBatch : public Behaviour {
  public:
    // One mesh of the batch, placed in the world (the batch's own transform is not applied:
    // scenery is laid out where it stands).
    struct Item {
        PrimitiveType mesh = PrimitiveType::Cube;
        glm::mat4 model{1.0f};
        Color color = Color::white();
        Surface surface = Surface::Plain;
        // A number the surface may vary its pattern by (a facade's window style).
        float variant = 0;
    };

    // Adds a mesh at position, turned by yaw degrees about the vertical, scaled by size.
    void Add(PrimitiveType mesh, const Vector3& position, const Vector3& size, const Color& color,
             Surface surface = Surface::Plain, float yawDegrees = 0, float variant = 0);
    void Add(const Item& item);
    void Clear();
    const std::vector<Item>& items() const { return items_; }
    // Moves on with every change of the items.
    std::uint64_t version() const { return version_; }

    // Every batch that is active and enabled, in the order they became so.
    static const std::vector<MeshBatch*>& All();
    // Moves on whenever a batch is switched on or off or changes.
    static std::uint64_t SceneryVersion();

    void OnEnable() override;
    void OnDisable() override;
    ~MeshBatch() override;

  private:
    void Changed();
    std::vector<Item> items_;
    std::uint64_t version_ = 0;
};

}  // namespace platform
