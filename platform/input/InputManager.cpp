/*
 * Keeps one process-wide set of virtual button names and their press state, shared by the static
 * methods. Registration gates writes only: SetButton checks the name, while the polling calls ask
 * the edge tracker directly. AdvanceFrame moves that tracker from one frame to the next.
 */
#include "platform/input/InputManager.h"

#include <set>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/input/ButtonEdges.h"
#include "platform/input/Input.h"

namespace platform {

namespace {

struct State {
    std::set<std::string> names;
    ButtonEdges<std::string> buttons;
};
State& S() {
    // Built on first use, so calls made during another file's static initialisation find it ready.
    static State s;
    return s;
}

}  // namespace

bool InputManager::RegisterButton(const std::string& name) {
    return S().names.insert(name).second;
}

void InputManager::UnregisterButton(const std::string& name) {
    auto& s = S();
    s.names.erase(name);
    // Otherwise a button registered again under this name could still read as held.
    s.buttons.Forget(name);
}

bool InputManager::IsRegistered(const std::string& name) {
    return S().names.count(name) != 0;
}

void InputManager::SetButton(const std::string& name, bool down) {
    auto& s = S();
    if (!s.names.count(name)) {
        Debug::LogWarning("InputManager: no virtual button named \"" + name + "\"");
        return;
    }
    // Comes after the name check, so an unknown name hooks nothing.
    Input::HookFrameLoop();
    s.buttons.Set(name, down);
}

bool InputManager::GetButton(const std::string& name) {
    return S().buttons.Held(name);
}
bool InputManager::GetButtonDown(const std::string& name) {
    return S().buttons.Down(name);
}
bool InputManager::GetButtonUp(const std::string& name) {
    return S().buttons.Up(name);
}

void InputManager::AdvanceFrame() {
    S().buttons.Advance();
}

void InputManager::Reset() {
    auto& s = S();
    s.names.clear();
    s.buttons.Clear();
}
// Initialised for the side effect of registering Reset; the value itself is not read here.
[[maybe_unused]] const bool kInputManagerStateRegistered =
    platform::ClassState::Register("InputManager", &InputManager::Reset);

}  // namespace platform
