#pragma once
// A simulated body: gravity, forces, drag and collisions move the object it sits on. Its shape
// is the union of the non-trigger colliders on the same object.
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace platform {

enum class ForceMode {
    Force,           // mass-dependent, over the next simulation step
    Acceleration,    // mass-independent, over the next simulation step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

// Axes the simulation may not move or turn the body along; combine with |.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
};

class Rigidbody : public Component {
  public:
    float mass() const { return mass_; }
    void mass(float value);
    // Linear and angular damping per second (0: none).
    float drag() const { return drag_; }
    void drag(float value) { drag_ = value; }
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value) { angularDrag_ = value; }
    // How much the body grips what it touches, 0 (slides freely) to 1; it combines with the
    // other surface's own, so a body at 0 slides along any wall it is pressed against.
    float friction() const { return friction_; }
    void friction(float value);
    bool useGravity() const { return useGravity_; }
    void useGravity(bool value);
    // A kinematic body follows its transform and pushes others without being pushed.
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool value);
    int constraints() const { return constraints_; }
    void constraints(int value);

    // Adds a force (or impulse) at the centre of mass, in world space.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Adds a torque in world space.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // The force accumulated for the next simulation step.
    const Vector3& pendingForce() const { return force_; }

    Vector3 velocity() const;
    void velocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void angularVelocity(const Vector3& value);
    // World position and rotation of the body; setting them moves the object at once.
    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);

    // Joins the simulation while active and enabled.
    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

  private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float friction_ = 0.5f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = FreezeNone;
    Vector3 force_{0, 0, 0};
    Vector3 torque_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};         // kept while out of the world
    Vector3 angularVelocity_{0, 0, 0};  // kept while out of the world
};

}  // namespace platform
