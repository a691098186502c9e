#pragma once
// A template object that is copied: a named factory that builds a fresh object tree each time.
#include <functional>
#include <string>

namespace platform {

class GameObject;
class Transform;

class Prefab {
  public:
    using Factory = std::function<GameObject*(Transform* parent)>;
    Prefab() = default;
    Prefab(std::string name, Factory factory)
        : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(factory_); }
    // Builds a new copy under parent (or at the root); null when the prefab is empty.
    GameObject* Instantiate(Transform* parent = nullptr) const;

  private:
    std::string name_;
    Factory factory_;
};

}  // namespace platform
