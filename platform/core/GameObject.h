#pragma once
// A named scene object: an active flag, a transform and the components it owns.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

class GameObject {
  public:
    // Makes an active object in the active scene (or under parent, when given).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // The first active object with that name, or null.
    static GameObject* Find(const std::string& name);
    // Every live object, in creation order (inactive ones included).
    static std::vector<GameObject*> All();
    // Marks obj (or a component) for destruction at the end of the frame.
    static void Destroy(GameObject* obj);
    static void Destroy(Component* component);
    // Destroys right away, with OnDisable and OnDestroy (scene unloads, tools).
    static void DestroyImmediate(GameObject* obj);
    // Keeps obj (a root object) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);
    // Delivers a native message; false when no active object of that name answers it.
    static bool DeliverMessage(const std::string& objectName, const std::string& method,
                               const std::string& text);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void name(const std::string& n) { name_ = n; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Switches the object on or off; OnEnable/OnDisable reach the whole subtree.
    void SetActive(bool active);
    bool isDestroyed() const { return pendingDestroy_; }
    bool persistent() const { return persistent_; }
    Scene* scene() const { return scene_; }

    // Adds a component; Awake and OnEnable run at once when the object is active.
    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first over this object and its children; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::weak_ptr<char> LifeToken() const { return life_.Token(); }

  private:
    friend class Transform;
    friend class Runtime;
    friend class SceneManager;
    friend class Component;
    explicit GameObject(std::string name);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    // Follows the new parent's activity, scene and survival across loads.
    void OnParentChanged(bool wasActive);
    // Moves this subtree to a scene.
    void Place(Scene* scene, bool persistent);
    // Delivers activation changes below this object.
    void PropagateActive(bool nowActive);
    void MarkDestroy();

    std::string name_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool dying_ = false;  // teardown under way (hooks running)
    bool persistent_ = false;
    Scene* scene_ = nullptr;
    std::size_t slot_ = 0;  // index in the runtime's list of objects
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime life_;
};

}  // namespace platform
