#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/render/ActiveList.h"

namespace platform {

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
