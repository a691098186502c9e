#pragma once
// A perspective view of the scene. The enabled camera with the highest depth is the main one:
// it is what the window shows and what world-to-screen points refer to.
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace platform {

class Camera : public Behaviour {
  public:
    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void fieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void nearClipPlane(float value) { near_ = value; }
    float farClipPlane() const { return far_; }
    void farClipPlane(float value) { far_ = value; }
    float depth() const { return depth_; }
    void depth(float value) { depth_ = value; }
    Color backgroundColor() const { return background_; }
    void backgroundColor(const Color& c) { background_ = c; }
    // Width over height of the screen it draws to.
    float aspect() const;

    // Pixels from the bottom-left corner of the screen, z = distance in front of the camera
    // (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at screen pixel (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    // The main camera, or null when no camera is enabled.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

  private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    Color background_{0.53f, 0.75f, 0.95f, 1.0f};
};

}  // namespace platform
