#pragma once
// The simulation behind Physics, Rigidbody and Collider: one Bullet world holding every active
// collider and body, stepped by the frame loop's fixed step. Internal to platform/physics.
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/base/Vector.h"

class btCollisionObject;
class btVector3;
class btRigidBody;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld {
  public:
    // The world, created (and hooked into the frame loop) on first use.
    static PhysicsWorld& Get();
    // The world if it exists, else null (teardown paths must not create one).
    static PhysicsWorld* IfExists();
    static void Destroy();

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    // Rebuilds the pieces of one object after a collider or body setting changed.
    void Rebuild(GameObject* go);

    // The simulated body of a rigid body in the world, else null.
    btRigidBody* BodyOf(const Rigidbody* rb) const;

    void Step(float dt);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                    float maxDistance, RaycastHit& hit);
    Vector3 gravity() const { return gravity_; }
    void gravity(const Vector3& g);
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    // How many objects the last step looked at because their transform had moved (tests: an
    // unmoved world costs nothing per collider).
    int SyncedLastStep() const { return syncedLastStep_; }

    ~PhysicsWorld();

  private:
    PhysicsWorld();
    struct Tag;
    struct Piece;
    struct Group;
    // What a query's hit on `object` reports: its collider (a group's child by its index),
    // where, and how far along.
    static void FillHit(const btCollisionObject* object, int child, const btVector3& point,
                        const btVector3& normal, float distance, RaycastHit& hit);
    struct ObjectEntry;
    void Unbuild(GameObject* go);
    // Puts the obstacles built since the last step or query into the simulation in one go,
    // each into the group of its square of ground.
    void AddWaitingObstacles();
    // Takes a solid obstacle out of its group (and an emptied group out of the simulation).
    void LeaveGroup(Piece* p);
    void SyncFromTransforms();
    void WriteBackBodies();
    void ReportTriggers();

    // Starts and stops following the transform of an object that has pieces in the world.
    ObjectEntry& EntryFor(GameObject* go);
    void Forget(GameObject* go);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::set<Collider*> colliders_;
    std::unordered_map<GameObject*, std::unique_ptr<ObjectEntry>> objects_;
    std::unordered_map<const Rigidbody*, btRigidBody*> bodies_;
    // Objects whose transform moved since the last step, each once; null where one was dropped.
    std::vector<GameObject*> moved_;
    // Obstacles built but not yet in the simulation; null where one was taken down again.
    std::vector<Piece*> waiting_;
    int syncedLastStep_ = 0;
    Vector3 gravity_{0, -9.81f, 0};
    int systemId_ = 0;
};

}  // namespace platform
