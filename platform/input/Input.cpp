/*
 * Keeps one shared keyboard state that SetKey and ReleaseAll change and the polling calls read.
 * Both first make sure AdvanceFrame is hooked into the runtime's input phase, because pending
 * changes become edges only when it runs.
 */
#include "platform/input/Input.h"

#include "platform/base/ClassState.h"
#include "platform/core/Runtime.h"
#include "platform/input/ButtonEdges.h"
#include "platform/input/InputManager.h"

namespace platform {

namespace {

struct State {
    ButtonEdges<KeyCode> keys;
    int systemId = 0;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

// Held state changes as soon as SetKey runs, so this can be true before GetKeyDown, which waits
// for the next AdvanceFrame.
bool Input::GetKey(KeyCode key) {
    return S().keys.Held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keys.Down(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keys.Up(key);
}
bool Input::anyKey() {
    return S().keys.AnyHeld();
}
bool Input::anyKeyDown() {
    return S().keys.AnyDown();
}

Event<KeyCode, bool>& Input::keyChanged() {
    static Event<KeyCode, bool> event;
    return event;
}

void Input::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    // Listeners also hear repeats of the current state, since ButtonEdges drops those only
    // afterwards.
    if (keyChanged().HasListeners()) keyChanged().Invoke(key, down);
    HookFrameLoop();
    S().keys.Set(key, down);
}

void Input::ReleaseAll() {
    HookFrameLoop();
    auto& keys = S().keys;
    // Keys that are not held are ignored by Set, so only held ones get a release edge; codes above
    // F12 are not reached.
    for (int k = static_cast<int>(KeyCode::None) + 1; k <= static_cast<int>(KeyCode::F12); ++k)
        keys.Set(static_cast<KeyCode>(k), false);
}

void Input::AdvanceFrame() {
    S().keys.Advance();
    InputManager::AdvanceFrame();
}

void Input::HookFrameLoop() {
    // Runtime::Shutdown drops every hook; the next change adds it again.
    auto& s = S();
    if (s.systemId != 0 && Runtime::HasSystem(s.systemId)) return;
    s.systemId = Runtime::AddSystem(SystemPhase::Input, [] { Input::AdvanceFrame(); });
}

void Input::Reset() {
    auto& s = S();
    s.keys.Clear();
    if (s.systemId != 0) Runtime::RemoveSystem(s.systemId);
    // Zero means not hooked, so the next key change adds the system again.
    s.systemId = 0;
    InputManager::Reset();
}
[[maybe_unused]] const bool kInputStateRegistered =
    platform::ClassState::Register("Input", &Input::Reset);

}  // namespace platform
