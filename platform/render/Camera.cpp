/*
 * Converts between world and screen points and picks the main camera. Both directions work through
 * normalised coordinates from -1 to 1 across the viewport, so a change to the viewport or
 * projection formulas in one must be matched in the other. Enabled cameras sit in a shared active
 * list, which main() searches on each call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/ActiveList.h"

namespace platform {

float Camera::aspect() const {
    const float w = static_cast<float>(Screen::width()) * std::abs(rect_.width);
    const float h = static_cast<float>(Screen::height()) * std::abs(rect_.height);
    // A minimised window or an empty viewport has no ratio; 1 avoids a division by zero here and a
    // zero aspect in the projection.
    return h > 0 && w > 0 ? w / h : 1.0f;
}

// The scene uses a left-handed frame (x right, y up, z forward), so the view flips z into the
// right-handed clip conventions of the projection.
glm::mat4 Camera::viewMatrix() const {
    const Transform& t = gameObject().transform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // Only position and rotation went into the world matrix, so scaling the camera's object does
    // not change this view.
    return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float h = orthographicSize_, w = orthographicSize_ * aspect();
        return glm::ortho(-w, w, -h, h, near_, far_);
    }
    return glm::perspective(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective w is 0 for points level with the camera; the small value keeps the division
    // finite.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    const float x = (rect_.x + (clip.x / w * 0.5f + 0.5f) * rect_.width) * sw;
    const float y = (rect_.y + (clip.y / w * 0.5f + 0.5f) * rect_.height) * sh;
    // The view matrix made forward negative, so the sign is turned back to give a positive
    // distance in front.
    return {x, y, -view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float sw = static_cast<float>(std::max(1, Screen::width()));
    const float sh = static_cast<float>(std::max(1, Screen::height()));
    const float vw = std::abs(rect_.width) > 1e-6f ? rect_.width : 1.0f;
    const float vh = std::abs(rect_.height) > 1e-6f ? rect_.height : 1.0f;
    // With a full viewport on a screen 1920 wide, x = 1440 gives 0.75 of the width and so 0.5
    // here.
    const float ndcX = (screen.x / sw - rect_.x) / vw * 2 - 1;
    const float ndcY = (screen.y / sh - rect_.y) / vh * 2 - 1;
    if (orthographic_) {
        const Vector3 local(ndcX * orthographicSize_ * aspect(), ndcY * orthographicSize_,
                            screen.z);
        return gameObject().transform().TransformPoint(local);
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // Half the visible height grows with distance: at 90 degrees tanHalf is 1, so at z = 10 an
    // ndcY of 0.5 lies 5 units up.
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
    // The list holds plain pointers, so a dying camera must leave it; when OnDisable has already
    // run this does nothing.
    ActiveList<Camera>::Remove(this);
}

}  // namespace platform
