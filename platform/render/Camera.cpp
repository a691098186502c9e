#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/ActiveList.h"

namespace platform {

float Camera::aspect() const {
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

// The scene uses a left-handed frame (x right, y up, z forward), so the view flips z into the
// right-handed clip conventions of the projection.
glm::mat4 Camera::viewMatrix() const {
    const Transform& t = gameObject().transform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * view;
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const float x = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(Screen::width());
    const float y = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(Screen::height());
    return {x, y, -view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float ndcX = screen.x / static_cast<float>(std::max(1, Screen::width())) * 2 - 1;
    const float ndcY = screen.y / static_cast<float>(std::max(1, Screen::height())) * 2 - 1;
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const Vector3 local(ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return gameObject().transform().TransformPoint(local);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : ActiveList<Camera>::Items())
        if (!best || c->depth_ > best->depth_) best = c;
    return best;
}

const std::vector<Camera*>& Camera::allCameras() {
    return ActiveList<Camera>::Items();
}

void Camera::OnEnable() {
    ActiveList<Camera>::Add(this);
}

void Camera::OnDisable() {
    ActiveList<Camera>::Remove(this);
}

Camera::~Camera() {
    ActiveList<Camera>::Remove(this);
}

}  // namespace platform
