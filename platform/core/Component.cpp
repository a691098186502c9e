/*
 * Implements a component's switching, its frame hooks and its routines and messages. Runtime holds
 * the lists of live components and hook users, and this code tells it when to add or drop one;
 * routines are handed to Routines with the component as owner.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"

namespace platform {

Component::~Component() = default;

void Component::FixedUpdate() {
    Unhook(FrameHook::FixedUpdate);
}
void Component::Update() {
    Unhook(FrameHook::Update);
}
void Component::LateUpdate() {
    Unhook(FrameHook::LateUpdate);
}
void Component::OnGUI() {
    Unhook(FrameHook::OnGUI);
}

// Clears the hook's bit, then leaves its list: LateUpdate is 2, so a full mask 1111 becomes 1011.
void Component::Unhook(FrameHook hook) {
    hooks_ &= ~(1u << static_cast<int>(hook));
    Runtime::LeaveHook(this, hook);
}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

// On an inactive or destroyed object only the flag changes. Otherwise live_ pairs each OnEnable
// with one OnDisable, and it is set before the hook runs, so a hook that switches the component
// again sees the current state.
void Component::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (value && !live_) {
        live_ = true;
        Runtime::MakeLive(this);
        OnEnable();
    } else if (!value && live_) {
        live_ = false;
        Runtime::MakeDormant(this);
        OnDisable();
    }
}

// Gives an empty handle, and the routine never runs, when the object is missing or inactive or the
// component is destroyed.
RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return {};
    return Routines::Start(this, LifeToken(), std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (handle.valid()) Routines::Stop(handle.id());
}

void Component::StopAllCoroutines() {
    Routines::StopOwner(this);
}

// A second registration for the same method replaces the first.
void Component::RegisterMessage(const std::string& method,
                                std::function<void(const std::string&)> fn) {
    messages_[method] = std::move(fn);
}

bool Component::HandleMessage(const std::string& method, const std::string& text) {
    auto it = messages_.find(method);
    if (it == messages_.end()) return false;
    auto fn = it->second;  // the handler may re-register itself
    fn(text);
    return true;
}

}  // namespace platform
