#pragma once
// Collision shapes on a scene object. Without a rigid body on the same object a collider is a
// solid, unmoving obstacle (or a trigger volume); with one it shapes that body.
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

class btCollisionShape;

namespace platform {

class Rigidbody;

class Collider : public Component {
  public:
    ~Collider() override;

    // A trigger volume reports entries through OnTriggerEnter and never blocks anything.
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);
    // Offset of the shape from the object's origin, in the object's local space.
    const Vector3& center() const { return center_; }
    void center(const Vector3& value);
    // The rigid body this collider belongs to, if any (on the same object).
    Rigidbody* attachedRigidbody() const;

    // Joins the physics world while active and enabled.
    void OnEnable() override;
    void OnDisable() override;

    // The shape scaled by the object's world scale; owned by the physics world.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;

  protected:
    // Shape parameters changed: the world rebuilds the shape before its next step.
    void Changed();

  private:
    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};
};

// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
  public:
    const Vector3& size() const { return size_; }
    void size(const Vector3& value);
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

  private:
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void radius(float value);
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

  private:
    float radius_ = 0.5f;
};

// A capsule along one local axis: 0 = X, 1 = Y (default), 2 = Z; height includes the caps.
class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    int direction() const { return direction_; }
    void direction(int axis);
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform
