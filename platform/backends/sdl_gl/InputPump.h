#pragma once
// Turns the window's events into the platform's input: keys into Input, the mouse into the
// retained UI's pointer events (y flipped to bottom-up), into the overlay GUI when it lies under
// the pointer, and into the on-screen controls when the press misses the UI. Keys also play the
// on-screen controls: WASD or the arrows hold the movement stick, Q/E turn through the touch
// pad, R/F climb and sink through the altitude control.
#include <SDL.h>

#include <set>

#include "platform/base/Vector.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/input/OnScreenControl.h"

namespace platform {

class ImGuiGuiBackend;
class Window;

// The key for an SDL key code; KeyCode::None for keys the game does not know.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

class InputPump {
  public:
    // Reads every pending window event, then plays the held keys into the on-screen controls;
    // false once the window was asked to close.
    bool Pump();
    // Routes one event as Pump does; false for a request to quit. Tests feed synthetic events.
    bool Handle(const SDL_Event& event);
    // Plays the held keys into the on-screen controls; Pump calls it once per frame.
    void ApplyKeyboardControls();

    // The window (size changes, F11, pixel scale) and the overlay GUI to feed; either may be
    // null.
    void SetWindow(Window* window) { window_ = window; }
    void SetGui(ImGuiGuiBackend* gui) { gui_ = gui; }
    // The controls the keys play.
    void SetMoveControl(OnScreenControl* control) { move_ = control; }
    void SetTurnControl(OnScreenControl* control) { turn_ = control; }
    void SetAltitudeControl(OnScreenControl* control) { altitude_ = control; }

    // How far one frame of Q or E moves the touch pad, in its units (pixels of a swipe): enough
    // for a quarter turn in about a second at the drone's slowest turning.
    float turnStep = 27.0f;
    // Gives the three controls above a default place on the screen while their rectangle is
    // empty: the stick bottom-left, the altitude control bottom-right, the touch pad over the
    // right half. Rectangles set by the game are left alone.
    bool placeControls = true;

  private:
    struct Held {
        bool active = false;
        Vector2 value{0, 0};
    };
    // Screen pixels, origin bottom-left, of a window position.
    Vector2 ScreenPoint(int x, int y) const;
    // The same point with y down, as the overlay GUI measures.
    Vector2 GuiPoint(int x, int y) const;
    void Key(SDL_Keycode key, bool down, bool repeat);
    void MouseDown(const Vector2& screen, const Vector2& gui);
    void MouseDrag(const Vector2& screen, const Vector2& gui);
    void MouseUp(const Vector2& screen, const Vector2& gui);
    void LoseFocus();
    void PlaceControls();
    bool Down(KeyCode k) const { return held_.count(k) != 0; }
    // Holds `control` at value while any of its keys is down, and lets go when none is.
    void Play(OnScreenControl* control, Held& state, bool anyKey, const Vector2& value,
              bool everyFrame);

    Window* window_ = nullptr;
    ImGuiGuiBackend* gui_ = nullptr;
    Ref<OnScreenControl> move_, turn_, altitude_;
    std::set<KeyCode> held_;
    Held moveKeys_, turnKeys_, altitudeKeys_;
    // Where the current press went.
    enum class Capture { None, Gui, Scene } capture_ = Capture::None;
    Ref<OnScreenControl> pressed_;
    // Rectangles this pump gave the controls, so a resize can move them along.
    ScreenRect placed_[3];
};

}  // namespace platform
