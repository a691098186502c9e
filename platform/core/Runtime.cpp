#include "platform/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Messages.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

struct System {
    int id;
    SystemPhase phase;
    std::function<void()> fn;
    bool removed = false;  // removed while hooks were running; erased once they are done
};

struct World {
    // Scene objects in creation order. A destroyed object leaves a null slot so that removal
    // costs the same for any object; the slots are squeezed out once they make up half the list.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::size_t objectGaps = 0;
    // Components that get frame calls, in the order they became live. Null slots are left by
    // components that went dormant and are squeezed out at the end of the frame, so the order
    // stays stable while a frame is iterating.
    std::vector<Component*> live;
    std::size_t gaps = 0;
    // For each frame hook, the live components that use it, in the same order and with the
    // same null slots as the list above.
    struct HookList {
        std::vector<Component*> members;
        std::size_t gaps = 0;
    };
    HookList hooks[FRAME_HOOKS];
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<System> systems;
    int lastSystem = 0;
    int runningSystems = 0;
    bool inFrame = false;
};
World& W() {
    static World w;
    return w;
}

// A throwing hook is logged; it must not take the frame down with it, whatever it throws.
template <typename F>
void Guard(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException("a component call failed with an unknown exception");
    }
}

void EraseRemovedSystems() {
    auto& s = W().systems;
    s.erase(std::remove_if(s.begin(), s.end(), [](const System& x) { return x.removed; }), s.end());
}

void RunSystems(SystemPhase phase) {
    auto& w = W();
    // Hooks may add or remove systems; removal only marks them until the pass is over, so no
    // hook of this phase is skipped.
    ++w.runningSystems;
    for (std::size_t i = 0; i < w.systems.size(); ++i) {
        if (w.systems[i].phase != phase || w.systems[i].removed) continue;
        auto fn = w.systems[i].fn;  // the vector may grow while the hook runs
        Guard(fn);
    }
    if (--w.runningSystems == 0) EraseRemovedSystems();
}

}  // namespace

template <typename F>
void Runtime::ForEachLive(F&& call) {
    auto& w = W();
    const std::size_t n = w.live.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = w.live[i];
        if (c && c->started_) call(c);
    }
}

template <typename F>
void Runtime::ForEachHooked(FrameHook hook, F&& call) {
    auto& members = W().hooks[static_cast<int>(hook)].members;
    const std::size_t n = members.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = members[i];
        if (c && c->started_) call(c);
    }
}

void Runtime::Compact() {
    auto& w = W();
    if (w.gaps != 0) {
        std::size_t out = 0;
        for (Component* c : w.live) {
            if (!c) continue;
            c->slot_ = static_cast<int>(out);
            w.live[out++] = c;
        }
        w.live.resize(out);
        w.gaps = 0;
    }
    for (int h = 0; h < FRAME_HOOKS; ++h) {
        auto& list = w.hooks[h];
        if (list.gaps == 0) continue;
        std::size_t out = 0;
        for (Component* c : list.members) {
            if (!c) continue;
            c->hookSlots_[h] = static_cast<int>(out);
            list.members[out++] = c;
        }
        list.members.resize(out);
        list.gaps = 0;
    }
}

void Runtime::QueueStart(Component* c) {
    W().pendingStart.emplace_back(c);
}

void Runtime::RunStarts() {
    auto& w = W();
    while (!w.pendingStart.empty()) {
        auto batch = std::move(w.pendingStart);
        w.pendingStart.clear();
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            Guard([&] { c->Start(); });
        }
    }
}

void Runtime::ProcessDestroyQueue() {
    auto& w = W();
    while (!w.destroyObjects.empty() || !w.destroyComponents.empty()) {
        auto comps = std::move(w.destroyComponents);
        w.destroyComponents.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) Runtime::DestroyComponentNow(c);
        auto objs = std::move(w.destroyObjects);
        w.destroyObjects.clear();
        for (auto& r : objs)
            if (GameObject* o = r.get()) Runtime::DestroyNow(o);
    }
}

void Runtime::Step() {
    auto& w = W();
    w.inFrame = true;
    Time::BeginFrame();
    Messages::Deliver();
    RunSystems(SystemPhase::Input);
    RunStarts();
    while (Time::fixedTime() + Time::fixedDeltaTime() <= Time::time() + 1e-6f) {
        Time::BeginFixedStep();
        ForEachHooked(FrameHook::FixedUpdate,
                      [](Component* c) { Guard([&] { c->FixedUpdate(); }); });
        RunSystems(SystemPhase::FixedStep);
    }
    RunSystems(SystemPhase::FixedSteps);
    RunStarts();
    ForEachHooked(FrameHook::Update, [](Component* c) { Guard([&] { c->Update(); }); });
    RunSystems(SystemPhase::Update);
    Routines::ResumeReady();
    ForEachHooked(FrameHook::LateUpdate, [](Component* c) { Guard([&] { c->LateUpdate(); }); });
    RunSystems(SystemPhase::LateUpdate);
    RunSystems(SystemPhase::Render);
    ForEachHooked(FrameHook::OnGUI, [](Component* c) { Guard([&] { c->OnGUI(); }); });
    RunSystems(SystemPhase::Gui);
    ProcessDestroyQueue();
    w.inFrame = false;
    SceneManager::ProcessPendingLoad();
    ProcessDestroyQueue();
    Compact();
    RunSystems(SystemPhase::EndOfFrame);
}

bool Runtime::InFrame() {
    return W().inFrame;
}

int Runtime::AddSystem(SystemPhase phase, std::function<void()> fn) {
    auto& w = W();
    w.systems.push_back({++w.lastSystem, phase, std::move(fn)});
    return w.lastSystem;
}

void Runtime::RemoveSystem(int id) {
    auto& w = W();
    for (auto& x : w.systems)
        if (x.id == id) x.removed = true;
    if (w.runningSystems == 0) EraseRemovedSystems();
}

bool Runtime::HasSystem(int id) {
    for (const auto& x : W().systems)
        if (x.id == id && !x.removed) return true;
    return false;
}

void Runtime::Pause(bool paused) {
    ForEachLive([&](Component* c) { Guard([&] { c->OnApplicationPause(paused); }); });
}

void Runtime::BroadcastQuit() {
    ForEachLive([](Component* c) { Guard([&] { c->OnApplicationQuit(); }); });
}

void Runtime::UnloadSceneObjects(Scene* scene) {
    // Rounds: an OnDestroy hook may create objects in the scene that is going away.
    for (;;) {
        std::vector<Ref<GameObject>> doomed;
        for (auto& o : W().objects)
            if (o && !o->persistent_ && !o->dying_ && !o->transform().parent() &&
                (!scene || o->scene_ == scene))
                doomed.emplace_back(o.get());
        if (doomed.empty()) return;
        for (auto& r : doomed)
            if (GameObject* o = r.get()) DestroyNow(o);
    }
}

void Runtime::Shutdown() {
    auto& w = W();
    std::vector<GameObject*> roots;
    for (auto& o : w.objects)
        if (o && !o->transform().parent()) roots.push_back(o.get());
    for (GameObject* o : roots) {
        Ref<GameObject> r(o);
        if (r) DestroyNow(o);
    }
    Routines::Clear();
    w.objects.clear();
    w.objectGaps = 0;
    w.live.clear();
    w.gaps = 0;
    for (auto& list : w.hooks) list = {};
    w.pendingStart.clear();
    w.destroyObjects.clear();
    w.destroyComponents.clear();
    w.systems.clear();
}

std::size_t Runtime::ObjectCount() {
    return W().objects.size() - W().objectGaps;
}
std::size_t Runtime::LiveComponentCount() {
    return W().live.size() - W().gaps;
}

void Runtime::Adopt(std::unique_ptr<GameObject> obj) {
    auto& w = W();
    obj->slot_ = w.objects.size();
    w.objects.push_back(std::move(obj));
}

void Runtime::Disown(GameObject* obj) {
    auto& w = W();
    if (obj->slot_ >= w.objects.size() || w.objects[obj->slot_].get() != obj) return;
    // Moved out first: the object's teardown may create objects and grow the list.
    auto doomed = std::move(w.objects[obj->slot_]);
    ++w.objectGaps;
    doomed.reset();
    if (w.objectGaps < 64 || w.objectGaps * 2 < w.objects.size()) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < w.objects.size(); ++i) {
        if (!w.objects[i]) continue;
        w.objects[i]->slot_ = out;
        if (i != out) w.objects[out] = std::move(w.objects[i]);
        ++out;
    }
    w.objects.resize(out);
    w.objectGaps = 0;
}
const std::vector<std::unique_ptr<GameObject>>& Runtime::Objects() {
    return W().objects;
}

void Runtime::MakeLive(Component* c) {
    auto& w = W();
    c->slot_ = static_cast<int>(w.live.size());
    w.live.push_back(c);
    for (int h = 0; h < FRAME_HOOKS; ++h) {
        if (!(c->hooks_ & (1u << h))) continue;
        c->hookSlots_[h] = static_cast<int>(w.hooks[h].members.size());
        w.hooks[h].members.push_back(c);
    }
    if (!c->started_) QueueStart(c);
}

void Runtime::MakeDormant(Component* c) {
    auto& w = W();
    if (c->slot_ >= 0 && c->slot_ < static_cast<int>(w.live.size()) && w.live[c->slot_] == c) {
        w.live[c->slot_] = nullptr;
        ++w.gaps;
    }
    c->slot_ = -1;
    for (int h = 0; h < FRAME_HOOKS; ++h) LeaveHook(c, static_cast<FrameHook>(h));
}

void Runtime::LeaveHook(Component* c, FrameHook hook) {
    const int h = static_cast<int>(hook);
    auto& list = W().hooks[h];
    const int slot = c->hookSlots_[h];
    if (slot >= 0 && slot < static_cast<int>(list.members.size()) && list.members[slot] == c) {
        list.members[slot] = nullptr;
        ++list.gaps;
    }
    c->hookSlots_[h] = -1;
}

void Runtime::QueueDestroy(GameObject* obj) {
    W().destroyObjects.emplace_back(obj);
}
void Runtime::QueueDestroy(Component* c) {
    W().destroyComponents.emplace_back(c);
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject& owner = c->gameObject();
    // Once only; and a component of an object being torn down goes with the object.
    if (c->destroyed_ || owner.dying_) return;
    c->destroyed_ = true;
    Ref<Component> alive(c);
    if (c->live_) {
        c->live_ = false;
        MakeDormant(c);
        Guard([&] { c->OnDisable(); });
        if (!alive) return;  // the hook took the whole object with it
    }
    Routines::StopOwner(c);
    if (c->awoken_) Guard([&] { c->OnDestroy(); });
    if (!alive) return;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Runtime::DestroyNow(GameObject* obj) {
    // A hook of the object's own teardown may ask for it again; the first teardown finishes it.
    if (obj->dying_) return;
    obj->dying_ = true;
    obj->pendingDestroy_ = true;
    // Children first, so a parent's OnDestroy still sees a consistent (empty) subtree. A child
    // already being torn down further up the stack is skipped and let go below.
    for (;;) {
        Transform* next = nullptr;
        const auto& children = obj->transform().children();
        for (auto it = children.rbegin(); it != children.rend() && !next; ++it)
            if (!(*it)->gameObject().dying_) next = *it;
        if (!next) break;
        DestroyNow(&next->gameObject());
    }
    // Index loops: a hook may add components to the dying object.
    for (std::size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->live_) {
            c->live_ = false;
            MakeDormant(c);
            Guard([&] { c->OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        Routines::StopOwner(c);
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            Guard([&] { c->OnDestroy(); });
        }
    }
    obj->transform().ReleaseChildren();
    obj->transform().Detach();
    Disown(obj);
}

}  // namespace platform
