/*
 * Drains the SDL event queue and hands each event to whatever it concerns: the window, the overlay
 * GUI, the retained UI or an on-screen control. A left press picks its receiver once and capture_
 * remembers it, so the scene gets drags and a release only for a press that was its own. Positions
 * are worked out twice, with y down for the overlay and y up for the rest. held_ lists the keys
 * the game was told are down, and losing focus lets go of both the keys and the press.
 */
#include "platform/backends/sdl_gl/InputPump.h"

#include <algorithm>
#include <vector>

#include "platform/backends/sdl_gl/ImGuiGuiBackend.h"
#include "platform/backends/sdl_gl/Window.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControl.h"
#include "platform/ui/EventSystem.h"

namespace platform {

// Letters, digits and function keys are mapped by their distance from the first of the run, so
// KeyCode must keep A to Z, Alpha0 to Alpha9 and F1 to F12 consecutive: SDLK_c is 2 past SDLK_a
// and gives A + 2. The rest go through the switch.
KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    auto offset = [](KeyCode first, int steps) {
        return static_cast<KeyCode>(static_cast<int>(first) + steps);
    };
    if (key >= SDLK_a && key <= SDLK_z) return offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return offset(KeyCode::Alpha0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return offset(KeyCode::F1, key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

namespace {

// Whether a UI element is (or lies inside) the face of an on-screen control.
bool IsControlFace(GameObject* hit) {
    // The walk starts at the hit element itself and climbs its parents; a null hit skips the loop
    // and gives false.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<OnScreenControl>()) return true;
    return false;
}

}  // namespace

// A quit request does not stop the loop: the events queued behind it are still handled.
bool InputPump::Pump() {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!Handle(event)) running = false;
    return running;
}

bool InputPump::Handle(const SDL_Event& event) {
    // The window hears of the event first, so the conversions below use its pixel scale as it
    // stands after the event.
    if (window_) window_->HandleEvent(event);
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            if (gui_) gui_->TextTyped(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                MouseDown(ScreenPoint(event.button.x, event.button.y),
                          GuiPoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                MouseUp(ScreenPoint(event.button.x, event.button.y),
                        GuiPoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            MouseDrag(ScreenPoint(event.motion.x, event.motion.y),
                      GuiPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports both axes negated; multiplying by -1 turns them
            // back, so a flipped y of -1 becomes 1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            if (gui_)
                gui_->Wheel(flip * static_cast<float>(event.wheel.x),
                            flip * static_cast<float>(event.wheel.y));
            break;
        }
        default:
            break;
    }
    return true;
}

Vector2 InputPump::GuiPoint(int x, int y) const {
    const float scale = window_ ? window_->pixelScale() : 1.0f;
    return {static_cast<float>(x) * scale, static_cast<float>(y) * scale};
}

// Mirrors y about the screen height: with 1080 rows, 100 from the top becomes 980 from the bottom.
Vector2 InputPump::ScreenPoint(int x, int y) const {
    const Vector2 p = GuiPoint(x, y);
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

void InputPump::Key(SDL_Keycode key, bool down, bool repeat) {
    const KeyCode code = KeyCodeFromSdl(key);
    // erase tells whether the game was given the press, so a key typed into a text field sends it
    // no release.
    if (!down) {
        // Releases always go through, so no key stays held behind a text field.
        if (code != KeyCode::None && held_.erase(code)) Input::SetKey(code, false);
        return;
    }
    // Checked ahead of the text field, so F11 works while typing; auto-repeat is ignored, or
    // holding the key would keep switching.
    if (key == SDLK_F11 && !repeat && window_) window_->ToggleFullscreen();
    if (gui_ && gui_->WantsKeyboard()) {
        // Typing belongs to the focused field, not to the game.
        if (key == SDLK_BACKSPACE) gui_->Backspace();
        return;
    }
    if (code == KeyCode::None || repeat) return;
    held_.insert(code);
    Input::SetKey(code, true);
}

void InputPump::MouseDown(const Vector2& screen, const Vector2& gui) {
    // A press still captured here never got its release; ending it first keeps a control from
    // staying pressed.
    if (capture_ != Capture::None) MouseUp(screen, gui);
    if (gui_) {
        // Asked before the press is delivered, so the press cannot alter the answer. The overlay
        // is told of presses outside it too.
        const bool over = gui_->WantsPointer(gui);
        gui_->PointerPressed(gui);
        if (over) {
            capture_ = Capture::Gui;
            return;
        }
    }
    // Set before the early return below, so a press on the retained UI also gets its drags and its
    // release.
    capture_ = Capture::Scene;
    EventSystem::PointerDown(screen);
    // A control drawn as part of the UI (a stick's ring) is hit as UI, yet the press is its own.
    if (EventSystem::IsPointerOverUI() && !IsControlFace(EventSystem::Raycast(screen))) return;
    // Controls may overlap (a slider inside the half of the screen that turns the view): the
    // smallest one under the pointer is the one meant, the next smallest if it refuses.
    std::vector<OnScreenControl*> under;
    for (GameObject* go : GameObject::All()) {
        if (!go->activeInHierarchy()) continue;
        for (OnScreenControl* c : go->GetComponents<OnScreenControl>())
            if (c->rect().Contains(screen)) under.push_back(c);
    }
    // Smallest area first: a 100 by 100 control (10000) is tried before a 960 by 1080 one
    // (1036800). Equal areas keep the order they were found in.
    std::stable_sort(under.begin(), under.end(), [](OnScreenControl* a, OnScreenControl* b) {
        return a->rect().width * a->rect().height < b->rect().width * b->rect().height;
    });
    for (OnScreenControl* c : under) {
        if (c->PointerDown(screen)) {
            pressed_ = c;
            return;
        }
    }
}

// Runs for motion without a button as well: the overlay follows the pointer, the scene only its
// own press.
void InputPump::MouseDrag(const Vector2& screen, const Vector2& gui) {
    if (gui_) gui_->PointerMoved(gui);
    if (capture_ != Capture::Scene) return;
    EventSystem::PointerDrag(screen);
    if (OnScreenControl* c = pressed_.get()) c->PointerDrag(screen);
}

void InputPump::MouseUp(const Vector2& screen, const Vector2& gui) {
    if (gui_) gui_->PointerReleased(gui);
    if (capture_ == Capture::Scene) {
        EventSystem::PointerUp(screen);
        if (OnScreenControl* c = pressed_.get()) c->PointerUp(screen);
    }
    pressed_.reset();
    capture_ = Capture::None;
}

// No release position is known here, so the control gets Release instead of PointerUp, and the
// overlay gets a release at (-1, -1), outside the window. capture_ is cleared last because both
// checks before it read it.
void InputPump::LoseFocus() {
    Input::ReleaseAll();
    held_.clear();
    if (OnScreenControl* c = pressed_.get()) c->Release();
    pressed_.reset();
    if (capture_ == Capture::Scene) EventSystem::Reset();
    if (gui_ && capture_ != Capture::None) gui_->PointerReleased({-1, -1});
    capture_ = Capture::None;
}

}  // namespace platform
