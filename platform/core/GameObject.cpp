/*
 * Creates scene objects, hands them to Runtime, and carries activation, destruction and messages
 * through their components and children. Awake is delivered once, when the object is first active,
 * and live_ keeps OnEnable and OnDisable in pairs. Hooks and message handlers may destroy or
 * switch objects in the middle of a walk, so the code that calls them holds Ref handles and checks
 * them before going on.
 */
#include "platform/core/GameObject.h"

#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {
// Where objects kept across scene loads live once their first scene is gone.
Scene& SurvivorScene() {
    // The lambda marks the scene as loaded before anyone can see it.
    static Scene scene = [] {
        Scene s("KeptAcrossLoads", -1, -1);
        s.MarkLoaded();
        return s;
    }();
    return scene;
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    raw->scene_ = &SceneManager::GetActiveScene();
    // Moving the unique_ptr leaves the object where it is, so raw stays valid.
    Runtime::Adopt(std::move(obj));
    if (parent) raw->transform_.SetParent(parent, false);
    return raw;
}

GameObject* GameObject::Find(const std::string& name) {
    // Entries can be null, and marked objects stay in the list until their teardown, so both are
    // passed over.
    for (auto& o : Runtime::Objects())
        if (o && o->name_ == name && !o->pendingDestroy_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::All() {
    std::vector<GameObject*> out;
    out.reserve(Runtime::ObjectCount());
    for (auto& o : Runtime::Objects())
        if (o) out.push_back(o.get());
    return out;
}

void GameObject::MarkDestroy() {
    pendingDestroy_ = true;
    // Marking the whole subtree now hides the children from Find at once, even when the teardown
    // itself is queued.
    for (Transform* c : transform_.children()) c->gameObject().MarkDestroy();
}

void GameObject::Destroy(GameObject* obj) {
    if (!obj || obj->pendingDestroy_) return;
    obj->MarkDestroy();
    // Outside a frame the teardown runs before this returns, so callers must not use obj
    // afterwards.
    if (Runtime::InFrame())
        Runtime::QueueDestroy(obj);
    else
        Runtime::DestroyNow(obj);
}

void GameObject::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (Runtime::InFrame()) {
        Runtime::QueueDestroy(c);
    } else {
        Runtime::DestroyComponentNow(c);
    }
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    // Unlike Destroy, this does not stop at an object that is already marked.
    obj->MarkDestroy();
    Runtime::DestroyNow(obj);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // A child takes its scene and persistence from its root, so moving it alone would split the
    // tree.
    if (obj->transform_.parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects");
        return;
    }
    obj->Place(&SurvivorScene(), true);
}

void GameObject::Place(Scene* scene, bool persistent) {
    // An explicit stack keeps deep trees from using up the call stack.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = scene;
        o->persistent_ = persistent;
        for (Transform* c : o->transform_.children()) stack.push_back(&c->gameObject());
    }
}

bool GameObject::DeliverMessage(const std::string& objectName, const std::string& method,
                                const std::string& text) {
    GameObject* target = Find(objectName);
    if (!target) {
        Debug::LogWarning("SendMessage: no active object named '" + objectName + "' for " + method);
        return false;
    }
    bool handled = false;
    Ref<GameObject> alive(target);
    // The size is read again on each pass, so components added by a handler are visited too; the
    // loop ends if a handler destroys the target.
    for (std::size_t i = 0; alive && i < target->components_.size(); ++i) {
        Component* c = target->components_[i].get();
        if (c->destroyed_) continue;
        try {
            // The call stands left of the ||, so later components still get the message after one
            // has handled it.
            handled = c->HandleMessage(method, text) || handled;
        } catch (const std::exception& e) {
            Debug::LogException(e);
            // A handler that threw was still a receiver, so the warning below is not logged.
            handled = true;
        } catch (...) {
            Debug::LogException("the handler of " + method + " failed with an unknown exception");
            handled = true;
        }
    }
    if (!handled)
        Debug::LogWarning("SendMessage " + method + " has no receiver on '" + objectName + "'");
    return handled;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o;
         o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // awoken_ stays false on an inactive object, and PropagateActive runs Awake later.
    if (!activeInHierarchy() || pendingDestroy_) return;
    raw->awoken_ = true;
    Ref<Component> alive(raw);
    raw->Awake();
    if (!alive) return;  // Awake destroyed it (outside a frame that is immediate)
    // Awake may have changed all of this. If it calls enabled(false) and then enabled(true), the
    // second call already makes the component live, and the live_ test prevents a second OnEnable.
    if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy() && !raw->live_) {
        raw->live_ = true;
        Runtime::MakeLive(raw);
        raw->OnEnable();
    }
}

void GameObject::PropagateActive(bool nowActive) {
    Ref<GameObject> self(this);
    // Snapshots: a hook may add components or children, or (outside a frame, at once) destroy
    // them.
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        // An earlier hook may have destroyed this object, after which no member may be read.
        if (!self) return;
        Component* c = ref.get();
        if (!c || c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
                if (!ref) continue;
            }
            // Activity is checked again because Awake, or an earlier component's hook, may have
            // switched the object off.
            if (c->enabled_ && !c->live_ && activeInHierarchy()) {
                c->live_ = true;
                Runtime::MakeLive(c);
                c->OnEnable();
            }
        } else {
            // Routines stop with their object going inactive, as with destruction.
            Routines::StopOwner(c);
            // Tested only after the routines are stopped, since a disabled component is not live
            // but can still own some.
            if (c->live_) {
                c->live_ = false;
                Runtime::MakeDormant(c);
                c->OnDisable();
            }
        }
    }
    // A hook that switched the object back has already told the subtree.
    if (!self || activeInHierarchy() != nowActive) return;
    std::vector<Ref<GameObject>> children;
    children.reserve(transform_.children().size());
    for (Transform* ch : transform_.children()) children.emplace_back(&ch->gameObject());
    for (auto& r : children) {
        GameObject* g = r.get();
        // A hook may have destroyed or moved the child since the snapshot. A child that is itself
        // switched off is skipped: its subtree is inactive either way.
        if (g && g->activeSelf_ && g->transform_.parent() == &transform_)
            g->PropagateActive(nowActive);
        if (!self) return;
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    bool after = activeInHierarchy();
    // Under an inactive parent both values are false, so only the flag changes and no hook runs;
    // the parent's own activation reaches this object later.
    if (before != after) PropagateActive(after);
}

void GameObject::OnParentChanged(bool wasActive) {
    // A child belongs where its root does; a child let go keeps its place.
    if (Transform* p = transform_.parent()) {
        GameObject& root = p->gameObject();
        // Comparing with the direct parent is enough when it already follows its own root, and a
        // match saves walking the subtree.
        if (root.scene_ != scene_ || root.persistent_ != persistent_)
            Place(root.scene_, root.persistent_);
    }
    bool now = activeInHierarchy();
    // wasActive must be taken before the parent changes. An active object moved under an inactive
    // parent compares true with false, so its subtree gets OnDisable.
    if (wasActive != now) PropagateActive(now);
}

}  // namespace platform
