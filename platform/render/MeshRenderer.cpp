/*
 * Keeps each renderer in the shared active list while it is enabled. The destructor removes it
 * too, because the list holds plain pointers; removing one that is not listed does nothing.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/ActiveList.h"

namespace platform {

Vector3 MeshRenderer::boundsCenter() const {
    return transform().position();
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return ActiveList<MeshRenderer>::Items();
}

void MeshRenderer::OnEnable() {
    ActiveList<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable() {
    ActiveList<MeshRenderer>::Remove(this);
}

MeshRenderer::~MeshRenderer() {
    ActiveList<MeshRenderer>::Remove(this);
}

}  // namespace platform
