#pragma once
// Turns the window's events into the platform's input: keys into Input, the mouse into the
// retained UI's pointer events (y flipped to bottom-up), into the overlay GUI when it lies under
// the pointer, and into the on-screen control under it when the press misses the UI or lands on
// the control's own face (a stick drawn as a UI ring). What the keys mean to the game is the
// game's own business: the pump only translates.
#include <SDL.h>

#include <set>

#include "platform/base/Vector.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace platform {
class OnScreenControl;
}

namespace platform {

class ImGuiGuiBackend;
class Window;

// The key for an SDL key code; KeyCode::None for keys the game does not know.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

class InputPump {
  public:
    // Reads every pending window event; false once the window was asked to close.
    bool Pump();
    // Routes one event as Pump does; false for a request to quit. Tests feed synthetic events.
    bool Handle(const SDL_Event& event);

    // The window (size changes, F11, pixel scale) and the overlay GUI to feed; either may be
    // null.
    void SetWindow(Window* window) { window_ = window; }
    void SetGui(ImGuiGuiBackend* gui) { gui_ = gui; }

  private:
    // Screen pixels, origin bottom-left, of a window position.
    Vector2 ScreenPoint(int x, int y) const;
    // The same point with y down, as the overlay GUI measures.
    Vector2 GuiPoint(int x, int y) const;
    void Key(SDL_Keycode key, bool down, bool repeat);
    void MouseDown(const Vector2& screen, const Vector2& gui);
    void MouseDrag(const Vector2& screen, const Vector2& gui);
    void MouseUp(const Vector2& screen, const Vector2& gui);
    void LoseFocus();

    Window* window_ = nullptr;
    ImGuiGuiBackend* gui_ = nullptr;
    std::set<KeyCode> held_;
    // Where the current press went.
    enum class Capture { None, Gui, Scene } capture_ = Capture::None;
    Ref<OnScreenControl> pressed_;
};

}  // namespace platform
