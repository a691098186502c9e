/*
 * Maintains the transform tree and converts between world poses and the stored local ones. World
 * values are derived through the parent chain, with the matrix cached until something above or at
 * the transform changes. Setters write local values and end in Moved, which drops the caches and
 * notifies watchers. Each relinking also adjusts the watchedBelow_ counts, which let notifications
 * skip unwatched subtrees.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace platform {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// Takes the first name match at each level and does not backtrack: with two children named "a",
// "a/b" fails if only the second has a "b".
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    // Equality is allowed so that "a/" still checks its empty last part, which matches only a
    // child with an empty name.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped against the list without this transform, so the index is the final position. With
    // three children, index 3 becomes 2, the end; SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::Watch(TransformWatcher* watcher) {
    // The count changes only between watched and unwatched; swapping one watcher for another gives
    // 0.
    const int delta = (watcher != nullptr) - (watcher_ != nullptr);
    watcher_ = watcher;
    if (delta) CountWatched(delta);
}

void Transform::CountWatched(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
}

// Parents are told before their children. The walk iterates children_ directly, which is why a
// watcher must not alter the hierarchy.
void Transform::TellWatchers() {
    if (watcher_) watcher_->TransformMoved(*this);
    for (Transform* c : children_)
        if (c->watchedBelow_) c->TellWatchers();
}

void Transform::ReleaseChildren() {
    for (Transform* c : children_) {
        // The child's share leaves this transform and its ancestors; the child keeps its own count
        // for its subtree.
        if (c->watchedBelow_) CountWatched(-c->watchedBelow_);
        c->parent_ = nullptr;
        c->Invalidate();
    }
    children_.clear();
}

void Transform::Detach() {
    if (!parent_) return;
    if (watchedBelow_) parent_->CountWatched(-watchedBelow_);
    // Searched from the back: teardown lets children go last first, which makes that free.
    auto& c = parent_->children_;
    auto it = std::find(c.rbegin(), c.rend(), this);
    // A reverse iterator's base lies one past its element, so it is stepped once to erase the
    // match itself.
    if (it != c.rend()) c.erase(std::next(it).base());
    parent_ = nullptr;
    Invalidate();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so parenting a transform to itself is refused too.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose and active state depend on the old parent chain, so they are read before
    // detaching.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    Detach();
    parent_ = parent;
    // Detach returns early for a root, so its cache is dropped here. A fresh subtree under a stale
    // parent would be missed by later Invalidate walks, which stop at stale transforms.
    Invalidate();
    if (parent) {
        parent->children_.push_back(this);
        if (watchedBelow_) parent->CountWatched(watchedBelow_);
    }
    if (worldPositionStays) {
        position(wp);
        rotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
        // Divided per axis: world scale 2 under a parent scale of 4 gives 0.5. An axis where the
        // parent's scale is 0 takes the world value unchanged.
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Even a kept world pose is recomputed through the new parent, so watchers look again.
    Moved();
    owner_.OnParentChanged(wasActive);
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (worldStale_) {
        const glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                                glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1), localScale_);
        // Asking the parent first refreshes its cache too, which keeps the rule that a fresh
        // transform has no stale ancestor.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldStale_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vector3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1));
}

void Transform::position(const Vector3& p) {
    localPosition_ =
        parent_ ? Vector3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1)) : p;
    Moved();
}

Quaternion Transform::rotation() const {
    // Composed from quaternions rather than taken from the matrix, so scale does not enter into
    // it.
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::rotation(const Quaternion& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Moved();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    const Vector3& ps = parent_ ? parent_->localScale_ : Vector3(1);
    // The shortcut needs a parent without a parent, whose local pose is its world pose, and no
    // zero scale to divide by.
    if (parent_ && !parent_->parent_ && ps.x != 0 && ps.y != 0 && ps.z != 0) {
        // Under a root (the usual folder of like objects): its pose undone directly, without a
        // general matrix inverse.
        const Quaternion back = glm::conjugate(parent_->localRotation_);
        // Undoes translation, rotation and scale in that order. With an unrotated parent at x = 10
        // and scale 2, world x = 14 becomes local x = 2. The conjugate serves as inverse because
        // stored rotations are normalized.
        localPosition_ = (back * (p - parent_->localPosition_)) / ps;
        localRotation_ = glm::normalize(back * q);
    } else if (parent_) {
        localPosition_ = Vector3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1));
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    Moved();
}

Vector3 Transform::lossyScale() const {
    // A per-axis product that ignores rotations between levels, so it is only approximate when a
    // rotated child sits under an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * glm::vec4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1));
}

void Transform::Rotate(const Vector3& e) {
    // Multiplying on the right makes the turn happen about the local axes.
    localRotation(localRotation_ * EulerToQuaternion(e));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target at this position gives no direction, so the rotation is left as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // An up vector parallel to the direction cannot fix the roll, so looking straight up with the
    // default worldUp uses +Z instead.
    Vector3 up =
        std::fabs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? Vector3(0, 0, 1) : worldUp;
    // quatLookAtLH builds a rotation whose +Z faces dir, matching forward().
    rotation(glm::quatLookAtLH(dir, up));
}

}  // namespace platform
