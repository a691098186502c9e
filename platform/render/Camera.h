#pragma once
// A perspective or orthographic view of the scene. The enabled camera with the highest depth is
// the main one: it is what the window shows. Each camera's screen points refer to its own
// viewport on the screen.
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace platform {

// A part of the screen in fractions of it, from its bottom-left corner.
struct Viewport {
    float x = 0, y = 0, width = 1, height = 1;
};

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
    // Draws a sky behind the scene instead of the plain background: the background colour at
    // the horizon (where the fog fades to) turning into skyZenith overhead, with the main
    // light's sun disc and glow where it shines from.
    bool drawSky() const { return drawSky_; }
    void drawSky(bool value) { drawSky_ = value; }
    Color skyZenith() const { return zenith_; }
    void skyZenith(const Color& c) { zenith_ = c; }
    // A view without perspective: it sees orthographicSize world units up and down from its
    // centre, whatever the distance.
    bool orthographic() const { return orthographic_; }
    void orthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    // Where the view sits on the screen: x, y, width, height in fractions of the screen from
    // its bottom-left corner (the whole screen by default). A viewport centred on the corner
    // makes screen points offsets from what the camera looks at.
    Viewport rect() const { return rect_; }
    void rect(const Viewport& viewport) { rect_ = viewport; }
    // Width over height of the viewport it draws to.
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
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    Viewport rect_;
    Color background_{0.53f, 0.75f, 0.95f, 1.0f};
    bool drawSky_ = false;
    Color zenith_{0.22f, 0.42f, 0.78f, 1.0f};
};

}  // namespace platform
