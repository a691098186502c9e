#pragma once
// Behaviour attached to a scene object. The runtime calls the hooks below in the frame order:
// input, FixedUpdate steps (each followed by physics), Update, routines, LateUpdate, OnGUI,
// then deferred destruction and a pending scene load.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;

// The per-frame hooks; the runtime keeps one list for each, of the components that use it.
enum class FrameHook { FixedUpdate, Update, LateUpdate, OnGUI };
inline constexpr int FRAME_HOOKS = 4;

class Component {
  public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    // Once, when the object is first active (before any OnEnable).
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Once, before the component's first Update.
    virtual void Start() {}
    // Every fixed step of game time (0.02 s), before the physics step.
    virtual void FixedUpdate();
    // Every frame.
    virtual void Update();
    // Every frame, after Update and the routines.
    virtual void LateUpdate();
    // When the immediate-mode overlay is drawn.
    virtual void OnGUI();
    // Each time the component stops being active and enabled.
    virtual void OnDisable() {}
    // Once, when the component or its object is destroyed.
    virtual void OnDestroy() {}
    // When the app is paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) {}
    // Once, before the app quits.
    virtual void OnApplicationQuit() {}
    // When another collider enters a trigger volume of this object (or this enters one).
    virtual void OnTriggerEnter(Collider& other) {}

    // Behaviours can be switched off; plain components are always enabled.
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;

    // Starts a routine that lives with this component's object; runs it to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Answers SendMessage(objectName, method, text) aimed at this component's object.
    void RegisterMessage(const std::string& method, std::function<void(const std::string&)> fn);
    bool HandleMessage(const std::string& method, const std::string& text);

    std::weak_ptr<char> LifeToken() const { return life_.Token(); }

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Runtime;
    // Called by the base versions of the frame hooks: a component that does not override one
    // leaves that hook's list after its first call, so the frame loop costs what is used.
    // Overrides therefore never call the base version.
    void Unhook(FrameHook hook);

    GameObject* owner_ = nullptr;
    Lifetime life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    int slot_ = -1;                             // index in the runtime's list of live components
    unsigned hooks_ = (1u << FRAME_HOOKS) - 1;  // the frame hooks it may override
    int hookSlots_[FRAME_HOOKS] = {-1, -1, -1, -1};  // index in each hook's list
    std::map<std::string, std::function<void(const std::string&)>> messages_;
};

// Components that can be switched on and off. All components here can; the alias keeps the
// familiar split between plain and switchable components readable at the call sites.
using Behaviour = Component;

}  // namespace platform
