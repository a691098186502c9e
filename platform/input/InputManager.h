#pragma once
// Virtual buttons by name: on-screen buttons press and release them, game code polls them like
// keys (held, pressed this frame, released this frame).
#include <string>
#include <utility>

namespace platform {

class InputManager {
  public:
    // Adds a button; false (and nothing changes) when the name is already registered.
    static bool RegisterButton(const std::string& name);
    // Removes a button; its held state goes with it, without a release edge.
    static void UnregisterButton(const std::string& name);
    static bool IsRegistered(const std::string& name);
    // Presses or releases a registered button; shows in the next frame's edges. Unknown names
    // are logged and ignored.
    static void SetButton(const std::string& name, bool down);

    // True while the button is held.
    static bool GetButton(const std::string& name);
    // True during the frame in which the button went down.
    static bool GetButtonDown(const std::string& name);
    // True during the frame in which the button came up.
    static bool GetButtonUp(const std::string& name);

    // Starts a frame's edges; Input::AdvanceFrame calls it.
    static void AdvanceFrame();
    // Forgets every button (tests).
    static void Reset();
};

// A handle on one registered button, for on-screen buttons that press it.
class VirtualButton {
  public:
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void Press() const { InputManager::SetButton(name_, true); }
    void Release() const { InputManager::SetButton(name_, false); }
    bool IsPressed() const { return InputManager::GetButton(name_); }

  private:
    std::string name_;
};

}  // namespace platform
