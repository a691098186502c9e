#pragma once
// The chase camera of the city: it hangs on a spring arm behind and above the drone's camera
// pivot, so the pivot's pitch (the view's CamRotation) swings it up and down and the drone's
// heading swings it round. A sphere swept from the pivot along the arm finds the first building
// in the way; the arm is cut short in front of it at once, so the camera is never inside a wall
// or behind one, and grows back smoothly once the way is clear. It looks a little ahead of the
// drone along its velocity and widens its view a little with speed.
#include "platform/base/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class Rigidbody;
class Transform;
}  // namespace platform

namespace content {

class CameraRig : public platform::Behaviour {
  public:
    // The pivot the arm hangs from and the body whose velocity it looks along; without a pivot
    // the camera stays where it is.
    void Follow(platform::Transform* pivot, platform::Rigidbody* body);

    // The arm's end in the pivot's own axes (behind: negative z, above: positive y).
    platform::Vector3 arm{0, 5.5f, -11.5f};
    // Radius of the swept sphere: the room kept between the camera and any wall.
    float probeRadius = 0.5f;
    // How fast a shortened arm grows back, per second (a fraction of what is left to grow).
    float regrowRate = 2.5f;
    // How fast the arm swings round after the drone's heading, per second.
    float swingRate = 7.0f;
    // The point looked at: above the drone by lookHeight, ahead by its velocity times
    // lookAhead seconds, at most maxLookAhead metres.
    float lookHeight = 1.5f;
    float lookAhead = 0.35f;
    float maxLookAhead = 7.0f;
    // The vertical field of view at rest, and how much wider it gets at fullSpeed (m/s).
    float baseFieldOfView = 60.0f;
    float extraFieldOfView = 10.0f;
    float fullSpeed = 30.0f;

    // The arm's length this frame (shorter than the arm while a building is in the way).
    float ArmLength() const { return length_; }

    // Places the camera before the first frame is drawn, with the arm at its full length
    // unless a building is in the way.
    void Start() override;
    // Moves the camera once the frame's updates have moved the drone.
    void LateUpdate() override;
    // Takes the wanted place at once, without smoothing (a scene start, a teleport).
    void Snap();

  private:
    void Place(float dt, bool snap);

    platform::Ref<platform::GameObject> pivotObject_;
    platform::Transform* pivot_ = nullptr;
    platform::Ref<platform::GameObject> bodyObject_;
    platform::Rigidbody* body_ = nullptr;
    float length_ = 0;
    platform::Vector3 direction_{0, 0, -1};
    platform::Vector3 ahead_{0, 0, 0};
    bool placed_ = false;
};

}  // namespace content
