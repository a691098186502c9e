#pragma once
// Place of a scene object: parent, ordered children and local position, rotation and scale.
// Angles are in degrees; Euler angles apply Z, then X, then Y.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/base/Vector.h"

namespace platform {

class GameObject;
class Transform;

// Told when a watched transform's place in the world may have changed: its own position,
// rotation or scale was set, an ancestor's was, or it was re-parented. It must not change the
// hierarchy from the call.
class TransformWatcher {
  public:
    virtual void TransformMoved(Transform& moved) = 0;

  protected:
    ~TransformWatcher() = default;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // First direct child with that name, or a path "a/b/c" of names below this one.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& p) {
        localPosition_ = p;
        Moved();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        Moved();
    }
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& s) {
        localScale_ = s;
        Moved();
    }
    Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void localEulerAngles(const Vector3& e) { localRotation(EulerToQuaternion(e)); }

    Vector3 position() const;
    void position(const Vector3& p);
    Quaternion rotation() const;
    void rotation(const Quaternion& q);
    // Both at once: one look at the parent chain and one word to the watchers.
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    void eulerAngles(const Vector3& e) { rotation(EulerToQuaternion(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }

    glm::mat4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    void Translate(const Vector3& delta) { position(position() + delta); }
    // Turns by Euler degrees about the local axes.
    void Rotate(const Vector3& eulerDegrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    // Reports every later move of this transform to watcher (null stops); one watcher at a time.
    void Watch(TransformWatcher* watcher);

  private:
    friend class GameObject;
    friend class Runtime;
    void Detach();
    // Lets every child go without a word to them (the owner is being torn down).
    void ReleaseChildren();
    // Tells the watchers of this subtree; free when nothing below is watched.
    void Moved() {
        Invalidate();
        if (watchedBelow_) TellWatchers();
    }
    // Drops the cached world matrix of this subtree. A stale transform's whole subtree is stale
    // (a child's matrix is only ever made after its parent's), so the walk stops at one.
    void Invalidate() {
        if (worldStale_) return;
        worldStale_ = true;
        for (Transform* c : children_) c->Invalidate();
    }
    void TellWatchers();
    // Adds to the watched count of this transform and its ancestors.
    void CountWatched(int delta);

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformWatcher* watcher_ = nullptr;
    int watchedBelow_ = 0;  // watched transforms in this subtree, this one included
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // The world matrix as last made from the chain of local poses; positions read every frame
    // (cars, wheels, bounds) then cost one product instead of the whole chain's.
    mutable glm::mat4 world_{1};
    mutable bool worldStale_ = true;
};

}  // namespace platform
