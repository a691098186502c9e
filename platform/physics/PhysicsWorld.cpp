#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 Gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// This constructor takes w first while Bullet's takes it last; copying the four in the same order
// would give another rotation.
Quaternion Gl(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

bool Near(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-6f)));
}
// q and -q are the same rotation. Their dot product is -1, so the sign is dropped before the
// comparison.
bool Near(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f;
}

std::unique_ptr<PhysicsWorld> gWorld;

// Side of the square of ground whose solid obstacles share one collision object.
constexpr float kGroupSide = 128.0f;

}  // namespace

struct PhysicsWorld::Tag {
    GameObject* go = nullptr;
    Collider* collider = nullptr;  // the collider reported to others (null: a body without shapes)
    bool trigger = false;
    Group* group = nullptr;  // set on a group's own tag: the obstacle is found by child index
};

// One collision object of a scene object: its dynamic body, a solid obstacle or a trigger.
struct PhysicsWorld::Piece {
    Tag tag;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the last one is the root shape
    std::unique_ptr<btCollisionObject> object;              // a btRigidBody for bodies
    Rigidbody* rb = nullptr;
    Vector3 center{0, 0, 0};
    Vector3 lastPosition{0, 0, 0};
    Quaternion lastRotation{1, 0, 0, 0};
    static constexpr std::size_t kInWorld = static_cast<std::size_t>(-1);
    std::size_t waiting = kInWorld;  // index among the obstacles waiting to go in
    // A solid obstacle in the world is a child of its square's group, not an object of its own.
    Group* group = nullptr;
    int child = -1;
};

// The solid obstacles of one square of ground as one static object of many shapes: the
// simulation's passes over its objects at every step then cost what the squares cost, not
// what each building does. Raycasts and contacts name the obstacle by its child index.
struct PhysicsWorld::Group {
    Tag tag;
    btCompoundShape shape{true};
    btCollisionObject object;
    std::vector<Piece*> children;  // by child index
    bool inWorld = false;
};

// What the world keeps of one scene object; it hears of every move of the object's transform,
// so a step only looks at the objects that moved.
struct PhysicsWorld::ObjectEntry : TransformWatcher {
    static constexpr std::size_t kNotMoved = static_cast<std::size_t>(-1);
    ObjectEntry(PhysicsWorld& w, GameObject& g) : world(w), go(g) {}
    // Lists the object once, however often it moves before the next step. The slot serves both as
    // the flag for that and as the place Forget has to blank.
    void TransformMoved(Transform&) override {
        if (movedSlot != kNotMoved) return;
        movedSlot = world.moved_.size();
        world.moved_.push_back(&go);
    }
    PhysicsWorld& world;
    GameObject& go;
    std::size_t movedSlot = kNotMoved;  // index in the world's list of moved objects
    Rigidbody* rb = nullptr;
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<Piece>> pieces;
    Vector3 scale{1, 1, 1};
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::set<std::pair<const Tag*, const Tag*>> touching;  // trigger pairs inside each other
    std::map<std::pair<int, int>, std::unique_ptr<Group>> groups;  // by square of ground

    // The obstacle a group's child index names; the tag itself when it is not a group's.
    static const Tag* TagOf(const Tag* tag, int child) {
        if (!tag || !tag->group) return tag;
        const auto& children = tag->group->children;
        if (child < 0 || child >= static_cast<int>(children.size())) return nullptr;
        return &children[static_cast<std::size_t>(child)]->tag;
    }
};

// Creates the world on first use and registers its step, again if the runtime no longer knows the
// id. The hook looks at gWorld on each call, so it does nothing once the world is gone.
PhysicsWorld& PhysicsWorld::Get() {
    if (!gWorld) gWorld.reset(new PhysicsWorld());
    if (!Runtime::HasSystem(gWorld->systemId_)) {
        gWorld->systemId_ = Runtime::AddSystem(SystemPhase::FixedStep, [] {
            if (gWorld) gWorld->Step(Time::fixedDeltaTime());
        });
    }
    return *gWorld;
}

PhysicsWorld* PhysicsWorld::IfExists() {
    return gWorld.get();
}

void PhysicsWorld::Destroy() {
    if (!gWorld) return;
    Runtime::RemoveSystem(gWorld->systemId_);
    gWorld.reset();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(Bt(gravity_));
    // Bounds are refreshed for what moves on its own; obstacles moved by code are refreshed
    // when the step picks up the move.
    impl_->world.setForceUpdateAllAabbs(false);
    // Obstacles seldom move, so their tree needs no steady re-balancing: one pass a step.
    impl_->broadphase.m_fupdates = 0;
}

// Takes the pieces out of Bullet and stops the watching, as the watchers are the entries about to
// be freed. The scene objects must still exist here, since their transforms are used.
PhysicsWorld::~PhysicsWorld() {
    std::vector<GameObject*> gos;
    for (auto& [go, e] : objects_) gos.push_back(go);
    for (auto* go : gos) {
        Unbuild(go);
        go->transform().Watch(nullptr);
    }
}

PhysicsWorld::ObjectEntry& PhysicsWorld::EntryFor(GameObject* go) {
    auto& e = objects_[go];
    if (!e) {
        e = std::make_unique<ObjectEntry>(*this, *go);
        go->transform().Watch(e.get());
    }
    return *e;
}

void PhysicsWorld::Forget(GameObject* go) {
    auto it = objects_.find(go);
    if (it == objects_.end()) return;
    // The slot is blanked, not erased, because other entries hold indexes into the same list. With
    // three moved objects, dropping slot 1 leaves the object in slot 2 where its entry says it is.
    if (it->second->movedSlot != ObjectEntry::kNotMoved) moved_[it->second->movedSlot] = nullptr;
    go->transform().Watch(nullptr);
    objects_.erase(it);
}

void PhysicsWorld::gravity(const Vector3& g) {
    gravity_ = g;
    impl_->world.setGravity(Bt(g));
    for (auto& [rb, body] : bodies_)
        if (rb->useGravity()) body->setGravity(Bt(g));
}

void PhysicsWorld::Add(Collider* c) {
    colliders_.insert(c);
    ObjectEntry& e = EntryFor(&c->gameObject());
    if (std::find(e.colliders.begin(), e.colliders.end(), c) == e.colliders.end())
        e.colliders.push_back(c);
    Rebuild(&c->gameObject());
}

void PhysicsWorld::Remove(Collider* c) {
    colliders_.erase(c);
    auto it = objects_.find(&c->gameObject());
    if (it == objects_.end()) return;
    auto& list = it->second->colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    Rebuild(&c->gameObject());
}

void PhysicsWorld::Add(Rigidbody* rb) {
    EntryFor(&rb->gameObject()).rb = rb;
    Rebuild(&rb->gameObject());
}

// A body that is not the entry's current one is ignored. Afterwards the rebuild turns the object's
// solid colliders into fixed obstacles, or forgets an object without colliders. rb must still be
// alive, as its velocities are written here.
void PhysicsWorld::Remove(Rigidbody* rb) {
    auto it = objects_.find(&rb->gameObject());
    if (it == objects_.end() || it->second->rb != rb) return;
    // Keep the motion so a body switched off and on again carries on where it was.
    if (btRigidBody* body = BodyOf(rb)) {
        rb->velocity_ = Gl(body->getLinearVelocity());
        rb->angularVelocity_ = Gl(body->getAngularVelocity());
    }
    it->second->rb = nullptr;
    Rebuild(&rb->gameObject());
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody* rb) const {
    auto it = bodies_.find(rb);
    return it == bodies_.end() ? nullptr : it->second;
}

void PhysicsWorld::Unbuild(GameObject* go) {
    auto it = objects_.find(go);
    if (it == objects_.end()) return;
    for (auto& piece : it->second->pieces) {
        if (piece->rb) {
            auto* body = static_cast<btRigidBody*>(piece->object.get());
            piece->rb->velocity_ = Gl(body->getLinearVelocity());
            piece->rb->angularVelocity_ = Gl(body->getAngularVelocity());
            impl_->world.removeRigidBody(body);
            bodies_.erase(piece->rb);
        } else if (piece->waiting != Piece::kInWorld) {
            waiting_[piece->waiting] = nullptr;
        } else if (piece->group) {
            LeaveGroup(piece.get());
        } else {
            impl_->world.removeCollisionObject(piece->object.get());
        }
        // Forget trigger contacts of this piece so a rebuilt piece can enter again.
        for (auto t = impl_->touching.begin(); t != impl_->touching.end();)
            t = (t->first == &piece->tag || t->second == &piece->tag) ? impl_->touching.erase(t)
                                                                      : std::next(t);
    }
    it->second->pieces.clear();
}

void PhysicsWorld::Rebuild(GameObject* go) {
    Unbuild(go);
    auto it = objects_.find(go);
    if (it == objects_.end()) return;
    ObjectEntry& e = *it->second;
    if (!e.rb && e.colliders.empty()) {
        Forget(go);
        return;
    }
    Transform& tr = go->transform();
    e.scale = tr.lossyScale();
    const Vector3 pos = tr.position();
    const Quaternion rot = tr.rotation();

    Collider* firstSolid = nullptr;
    for (Collider* c : e.colliders) {
        if (c->isTrigger() || e.rb) continue;
        // A solid obstacle: never moves by itself, follows its transform when moved.
        auto piece = std::make_unique<Piece>();
        piece->tag = {go, c, false};
        piece->center = c->center();
        piece->shapes.push_back(c->MakeShape(e.scale));
        piece->object = std::make_unique<btCollisionObject>();
        piece->object->setCollisionShape(piece->shapes.back().get());
        piece->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, as the simulation keeps its own fixed bodies: it neither refreshes the bounds
        // of an obstacle every step nor pairs two obstacles; a move by code refreshes them.
        piece->object->setActivationState(ISLAND_SLEEPING);
        e.pieces.push_back(std::move(piece));
    }
    for (Collider* c : e.colliders) {
        if (!c->isTrigger()) {
            if (!firstSolid) firstSolid = c;
            continue;
        }
        auto piece = std::make_unique<Piece>();
        piece->tag = {go, c, true};
        piece->center = c->center();
        piece->shapes.push_back(c->MakeShape(e.scale));
        piece->object = std::make_unique<btCollisionObject>();
        piece->object->setCollisionShape(piece->shapes.back().get());
        piece->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
        e.pieces.push_back(std::move(piece));
    }
    for (auto& piece : e.pieces) {
        btTransform t(Bt(rot), Bt(pos + rot * (piece->center * e.scale)));
        piece->object->setWorldTransform(t);
        piece->object->setUserPointer(&piece->tag);
        piece->lastPosition = pos;
        piece->lastRotation = rot;
        if (piece->tag.trigger) {
            impl_->world.addCollisionObject(piece->object.get());
        } else {
            piece->waiting = waiting_.size();
            waiting_.push_back(piece.get());
        }
    }

    if (e.rb) {
        Rigidbody* rb = e.rb;
        auto piece = std::make_unique<Piece>();
        piece->tag = {go, firstSolid, false};
        piece->rb = rb;
        auto compound = std::make_unique<btCompoundShape>();
        for (Collider* c : e.colliders) {
            if (c->isTrigger()) continue;
            piece->shapes.push_back(c->MakeShape(e.scale));
            compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), Bt(c->center() * e.scale)),
                piece->shapes.back().get());
        }
        const float mass = rb->isKinematic() ? 0.0f : std::max(rb->mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            if (compound->getNumChildShapes() > 0)
                compound->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(mass, mass, mass);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        info.m_startWorldTransform = btTransform(Bt(rot), Bt(pos));
        info.m_linearDamping = 0;  // drag is applied per step below, as a plain per-second factor
        info.m_angularDamping = 0;
        info.m_friction = rb->friction();
        piece->shapes.push_back(std::move(compound));
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        if (rb->isKinematic()) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            body->setLinearVelocity(Bt(rb->velocity_));
            body->setAngularVelocity(Bt(rb->angularVelocity_));
        }
        const int k = rb->constraints();
        body->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1,
                                        k & FreezePositionZ ? 0 : 1));
        body->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1,
                                         k & FreezeRotationZ ? 0 : 1));
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(rb->useGravity() ? Bt(gravity_) : btVector3(0, 0, 0));
        body->setUserPointer(&piece->tag);
        piece->lastPosition = pos;
        piece->lastRotation = rot;
        impl_->world.addRigidBody(body.get());
        bodies_[rb] = body.get();
        piece->object = std::move(body);
        e.pieces.push_back(std::move(piece));
    }
}

void PhysicsWorld::AddWaitingObstacles() {
    std::set<Group*> grown;
    for (Piece* p : waiting_) {
        if (!p) continue;
        p->waiting = Piece::kInWorld;
        const btVector3& at = p->object->getWorldTransform().getOrigin();
        const std::pair<int, int> square{static_cast<int>(std::floor(at.x() / kGroupSide)),
                                         static_cast<int>(std::floor(at.z() / kGroupSide))};
        auto& group = impl_->groups[square];
        if (!group) {
            group = std::make_unique<Group>();
            group->tag.group = group.get();
            group->object.setCollisionShape(&group->shape);
            group->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // Asleep, as the simulation keeps its own fixed bodies: it neither refreshes the
            // bounds every step nor pairs two obstacles; a move by code refreshes them.
            group->object.setActivationState(ISLAND_SLEEPING);
            group->object.setUserPointer(&group->tag);
        }
        p->group = group.get();
        p->child = static_cast<int>(group->children.size());
        group->children.push_back(p);
        group->shape.addChildShape(p->object->getWorldTransform(), p->shapes.back().get());
        grown.insert(group.get());
    }
    waiting_.clear();
    for (Group* g : grown) {
        if (g->inWorld) {
            impl_->world.updateSingleAabb(&g->object);
            continue;
        }
        g->inWorld = true;
        impl_->world.addCollisionObject(
            &g->object, btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

void PhysicsWorld::LeaveGroup(Piece* p) {
    Group* g = p->group;
    // The compound moves its last child into the freed index; the list follows it.
    g->shape.removeChildShapeByIndex(p->child);
    Piece* last = g->children.back();
    g->children[static_cast<std::size_t>(p->child)] = last;
    last->child = p->child;
    g->children.pop_back();
    p->group = nullptr;
    p->child = -1;
    if (!g->children.empty()) {
        impl_->world.updateSingleAabb(&g->object);
        return;
    }
    impl_->world.removeCollisionObject(&g->object);
    for (auto it = impl_->groups.begin(); it != impl_->groups.end(); ++it) {
        if (it->second.get() != g) continue;
        impl_->groups.erase(it);
        break;
    }
}

void PhysicsWorld::SyncFromTransforms() {
    syncedLastStep_ = 0;
    std::vector<GameObject*> rescaled;
    for (GameObject* go : moved_) {
        if (!go) continue;  // left the world after it moved
        ObjectEntry& e = *objects_.at(go);
        e.movedSlot = ObjectEntry::kNotMoved;
        ++syncedLastStep_;
        Transform& tr = go->transform();
        if (!Near(tr.lossyScale(), e.scale)) {
            rescaled.push_back(go);
            continue;
        }
        const Vector3 pos = tr.position();
        const Quaternion rot = tr.rotation();
        for (auto& piece : e.pieces) {
            const bool dynamic = piece->rb && !piece->rb->isKinematic();
            if (Near(pos, piece->lastPosition) && Near(rot, piece->lastRotation)) continue;
            // Moved from outside the simulation: a teleport for bodies, a move for the rest.
            btTransform t(Bt(rot), Bt(pos + rot * (piece->center * e.scale)));
            piece->object->setWorldTransform(t);
            if (piece->rb)
                static_cast<btRigidBody*>(piece->object.get())->setInterpolationWorldTransform(t);
            if (piece->group) {
                piece->group->shape.updateChildTransform(piece->child, t);
                impl_->world.updateSingleAabb(&piece->group->object);
            } else if (!dynamic) {
                impl_->world.updateSingleAabb(piece->object.get());
            }
            piece->lastPosition = pos;
            piece->lastRotation = rot;
        }
    }
    moved_.clear();
    for (auto* go : rescaled) Rebuild(go);
}

void PhysicsWorld::WriteBackBodies() {
    for (auto& [rb, body] : bodies_) {
        if (rb->isKinematic()) continue;
        GameObject* go = &rb->gameObject();
        const btTransform& t = body->getWorldTransform();
        go->transform().position(Gl(t.getOrigin()));
        go->transform().rotation(glm::normalize(Gl(t.getRotation())));
        for (auto& piece : objects_.at(go)->pieces) {
            if (piece->rb != rb) continue;
            // Stores what the transform answers, not the figures handed to it, since that answer
            // is what the next sync compares.
            piece->lastPosition = go->transform().position();
            piece->lastRotation = go->transform().rotation();
        }
    }
    // Triggers riding on moving bodies follow them within the same step.
    for (auto& [rb, body] : bodies_) {
        GameObject* go = &rb->gameObject();
        ObjectEntry& e = *objects_.at(go);
        const Vector3 pos = go->transform().position();
        const Quaternion rot = go->transform().rotation();
        for (auto& piece : e.pieces) {
            if (piece->rb) continue;
            piece->object->setWorldTransform(
                btTransform(Bt(rot), Bt(pos + rot * (piece->center * e.scale))));
            impl_->world.updateSingleAabb(piece->object.get());
            piece->lastPosition = pos;
            piece->lastRotation = rot;
        }
    }
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    AddWaitingObstacles();
    SyncFromTransforms();
    for (auto& [rb, body] : bodies_) {
        if (rb->isKinematic()) continue;
        // With dt 0.02 a drag of 5 keeps 0.9 of the speed. A drag of 60 would give -0.2, which
        // would reverse the motion, so the factor is held at 0.
        const float lin = std::max(0.0f, 1.0f - dt * rb->drag());
        const float ang = std::max(0.0f, 1.0f - dt * rb->angularDrag());
        body->setLinearVelocity(body->getLinearVelocity() * lin);
        body->setAngularVelocity(body->getAngularVelocity() * ang);
        body->applyCentralForce(Bt(const_cast<Rigidbody*>(rb)->force_));
        body->applyTorque(Bt(const_cast<Rigidbody*>(rb)->torque_));
        const_cast<Rigidbody*>(rb)->force_ = Vector3(0);
        const_cast<Rigidbody*>(rb)->torque_ = Vector3(0);
    }
    // With 0 as the substep limit Bullet advances by exactly dt in a single step and carries no
    // leftover time into the next call.
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBackBodies();
    ReportTriggers();
}

void PhysicsWorld::ReportTriggers() {
    std::set<std::pair<const Tag*, const Tag*>> now;
    btDispatcher* d = impl_->world.getDispatcher();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        const auto* tagA = static_cast<const Tag*>(m->getBody0()->getUserPointer());
        const auto* tagB = static_cast<const Tag*>(m->getBody1()->getUserPointer());
        if (!tagA || !tagB || (!tagA->trigger && !tagB->trigger)) continue;
        // Each point names its obstacle when one side is a group of them.
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > 0.0f) continue;
            const Tag* a = Impl::TagOf(tagA, point.m_index0);
            const Tag* b = Impl::TagOf(tagB, point.m_index1);
            if (!a || !b || a->go == b->go) continue;
            now.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
        }
    }
    struct Entry {
        Ref<Collider> self, other;
    };
    std::vector<Entry> events;
    for (const auto& pair : now) {
        if (impl_->touching.count(pair)) continue;
        if (pair.first->collider && pair.second->collider) {
            events.push_back({pair.first->collider, pair.second->collider});
            events.push_back({pair.second->collider, pair.first->collider});
        }
    }
    impl_->touching = std::move(now);
    // Callbacks may switch colliders off or destroy objects, so the pairs are copied out first.
    for (auto& ev : events) {
        if (!ev.self || !ev.other) continue;
        for (Component* c : ev.self->gameObject().GetComponents<Component>()) {
            if (!ev.other) break;
            if (!c->isActiveAndEnabled()) continue;
            try {
                c->OnTriggerEnter(*ev.other);
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
            }
        }
    }
}

void PhysicsWorld::FillHit(const btCollisionObject* object, int child, const btVector3& point,
                           const btVector3& normal, float distance, RaycastHit& hit) {
    const auto* tag = Impl::TagOf(static_cast<const Tag*>(object->getUserPointer()), child);
    hit.collider = tag ? tag->collider : nullptr;
    hit.point = Gl(point);
    hit.normal = Gl(normal);
    hit.distance = distance;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit) {
    if (glm::length(direction) < 1e-6f || maxDistance <= 0) return false;
    AddWaitingObstacles();
    const Vector3 dir = glm::normalize(direction);
    const btVector3 from = Bt(origin), to = Bt(origin + dir * maxDistance);
    struct SolidOnly : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int child = -1;  // the shape of a group that was hit
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
        // Called only for a hit nearer than any before it.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, inWorld);
        }
    } cb(from, to);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    FillHit(cb.m_collisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
            cb.m_closestHitFraction * maxDistance, hit);
    return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, RaycastHit& hit) {
    if (glm::length(direction) < 1e-6f || maxDistance <= 0 || radius <= 0) return false;
    AddWaitingObstacles();
    const Vector3 dir = glm::normalize(direction);
    const btTransform from(btQuaternion::getIdentity(), Bt(origin));
    const btTransform to(btQuaternion::getIdentity(), Bt(origin + dir * maxDistance));
    // Only the world's fixed obstacles: a camera arm must not shorten for the body it follows
    // or for a car driving by.
    struct ObstaclesOnly : btCollisionWorld::ClosestConvexResultCallback {
        using ClosestConvexResultCallback::ClosestConvexResultCallback;
        int child = -1;  // the shape of a group that was hit
        // Called only for a hit nearer than any before it.
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestConvexResultCallback::addSingleResult(r, inWorld);
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
            if (!(o->getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT)) return false;
            if (btRigidBody::upcast(o)) return false;
            return ClosestConvexResultCallback::needsCollision(proxy);
        }
    } cb(from.getOrigin(), to.getOrigin());
    btSphereShape sphere(radius);
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return false;
    FillHit(cb.m_hitCollisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
            cb.m_closestHitFraction * maxDistance, hit);
    return true;
}

}  // namespace platform
