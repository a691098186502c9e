#pragma once
// Weak handle to a scene object or component: reads null once the target has been destroyed,
// so "is the instance alive" is a real question even after Destroy has run.
#include <memory>

namespace platform {

// Anything a Ref can point at carries a life token that dies with it.
class Lifetime {
  public:
    Lifetime() : life_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : life_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> Token() const { return life_; }

  private:
    std::shared_ptr<char> life_;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->LifeToken();
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or null when it was never set or has been destroyed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace platform
