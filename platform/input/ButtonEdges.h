#pragma once
// Held state and per-frame edges of a set of buttons. Changes are collected between frames and
// become the next frame's edges, so a press and release between two frames still shows both.
#include <set>

namespace platform {

template <typename Key>
class ButtonEdges {
  public:
    // A change from the backend; repeats of the current state are ignored.
    void Set(const Key& key, bool down) {
        if (down) {
            if (!held_.insert(key).second) return;
            pendingDown_.insert(key);
        } else {
            if (held_.erase(key) == 0) return;
            pendingUp_.insert(key);
        }
    }
    bool Held(const Key& key) const { return held_.count(key) != 0; }
    bool Down(const Key& key) const { return frameDown_.count(key) != 0; }
    bool Up(const Key& key) const { return frameUp_.count(key) != 0; }
    bool AnyHeld() const { return !held_.empty(); }
    bool AnyDown() const { return !frameDown_.empty(); }
    // Starts a frame: the changes since the last frame become this frame's edges.
    void Advance() {
        frameDown_.swap(pendingDown_);
        frameUp_.swap(pendingUp_);
        pendingDown_.clear();
        pendingUp_.clear();
    }
    // Lets go of one key without an edge (a button that no longer exists).
    void Forget(const Key& key) {
        held_.erase(key);
        pendingDown_.erase(key);
        pendingUp_.erase(key);
        frameDown_.erase(key);
        frameUp_.erase(key);
    }
    void Clear() {
        held_.clear();
        pendingDown_.clear();
        pendingUp_.clear();
        frameDown_.clear();
        frameUp_.clear();
    }

  private:
    std::set<Key> held_, pendingDown_, pendingUp_, frameDown_, frameUp_;
};

}  // namespace platform
