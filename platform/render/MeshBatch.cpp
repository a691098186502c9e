/*
 * Collects shapes as ready-made model matrices and counts changes on two levels. Each edit raises
 * the batch's own version; the shared scenery version rises when an active batch is edited and
 * whenever a batch is enabled, disabled or destroyed. A reader can thus compare numbers instead of
 * items.
 */
#include "platform/render/MeshBatch.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ActiveList.h"

namespace platform {

namespace {
std::uint64_t& Scenery() {
    static std::uint64_t version = 0;
    return version;
}
}  // namespace

void MeshBatch::Add(PrimitiveType mesh, const Vector3& position, const Vector3& size,
                    const Color& color, Surface surface, float yawDegrees, float variant) {
    Item item;
    item.mesh = mesh;
    item.model = glm::translate(glm::mat4(1.0f), position);
    // The scene's handedness turns positive yaw clockwise seen from above, as transforms do.
    if (yawDegrees != 0)
        item.model = glm::rotate(item.model, glm::radians(yawDegrees), Vector3(0, 1, 0));
    // Applied last, so it acts first on a vertex: size, then yaw, then position. Scaling thus
    // follows the shape's own axes, not the world's.
    item.model = glm::scale(item.model, size);
    item.color = color;
    item.surface = surface;
    item.variant = variant;
    Add(item);
}

void MeshBatch::Add(const Item& item) {
    items_.push_back(item);
    Changed();
}

void MeshBatch::Clear() {
    items_.clear();
    Changed();
}

void MeshBatch::Changed() {
    ++version_;
    // Edits to an inactive batch stay out of the shared count; OnEnable raises it later.
    if (isActiveAndEnabled()) ++Scenery();
}

const std::vector<MeshBatch*>& MeshBatch::All() {
    return ActiveList<MeshBatch>::Items();
}

std::uint64_t MeshBatch::SceneryVersion() {
    return Scenery();
}

void MeshBatch::OnEnable() {
    ActiveList<MeshBatch>::Add(this);
    ++Scenery();
}

void MeshBatch::OnDisable() {
    ActiveList<MeshBatch>::Remove(this);
    ++Scenery();
}

MeshBatch::~MeshBatch() {
    ActiveList<MeshBatch>::Remove(this);
    ++Scenery();
}

}  // namespace platform
