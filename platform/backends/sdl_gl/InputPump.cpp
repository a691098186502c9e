#include "platform/backends/sdl_gl/InputPump.h"

#include <algorithm>
#include <vector>

#include "platform/backends/sdl_gl/ImGuiGuiBackend.h"
#include "platform/backends/sdl_gl/Window.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace platform {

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

bool InputPump::Pump() {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!Handle(event)) running = false;
    ApplyKeyboardControls();
    return running;
}

bool InputPump::Handle(const SDL_Event& event) {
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

Vector2 InputPump::ScreenPoint(int x, int y) const {
    const Vector2 p = GuiPoint(x, y);
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

void InputPump::Key(SDL_Keycode key, bool down, bool repeat) {
    const KeyCode code = KeyCodeFromSdl(key);
    if (!down) {
        // Releases always go through, so no key stays held behind a text field.
        if (code != KeyCode::None && held_.erase(code)) Input::SetKey(code, false);
        return;
    }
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
    if (capture_ != Capture::None) MouseUp(screen, gui);
    if (gui_) {
        const bool over = gui_->WantsPointer(gui);
        gui_->PointerPressed(gui);
        if (over) {
            capture_ = Capture::Gui;
            return;
        }
    }
    capture_ = Capture::Scene;
    EventSystem::PointerDown(screen);
    if (EventSystem::IsPointerOverUI()) return;
    PlaceControls();
    std::vector<OnScreenControl*> candidates;
    for (OnScreenControl* c : {altitude_.get(), move_.get(), turn_.get()})
        if (c) candidates.push_back(c);
    for (GameObject* go : GameObject::All()) {
        if (!go->activeInHierarchy()) continue;
        for (OnScreenControl* c : go->GetComponents<OnScreenControl>())
            if (std::find(candidates.begin(), candidates.end(), c) == candidates.end())
                candidates.push_back(c);
    }
    for (OnScreenControl* c : candidates) {
        if (c->PointerDown(screen)) {
            pressed_ = c;
            return;
        }
    }
}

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

void InputPump::LoseFocus() {
    Input::ReleaseAll();
    held_.clear();
    ApplyKeyboardControls();
    if (OnScreenControl* c = pressed_.get()) c->Release();
    pressed_.reset();
    if (capture_ == Capture::Scene) EventSystem::Reset();
    if (gui_ && capture_ != Capture::None) gui_->PointerReleased({-1, -1});
    capture_ = Capture::None;
}

void InputPump::Play(OnScreenControl* control, Held& state, bool anyKey, const Vector2& value,
                     bool everyFrame) {
    if (!control) {
        state = Held();
        return;
    }
    if (anyKey) {
        if (!state.active || everyFrame || state.value != value) control->Drag(value.x, value.y);
        state.active = true;
        state.value = value;
    } else if (state.active) {
        control->Release();
        state = Held();
    }
}

void InputPump::ApplyKeyboardControls() {
    PlaceControls();
    auto axis = [this](KeyCode plus1, KeyCode plus2, KeyCode minus1, KeyCode minus2) {
        return static_cast<float>(Down(plus1) || Down(plus2)) -
               static_cast<float>(Down(minus1) || Down(minus2));
    };
    const float h = axis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    const float v = axis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    const bool moving = Down(KeyCode::W) || Down(KeyCode::A) || Down(KeyCode::S) ||
                        Down(KeyCode::D) || Down(KeyCode::UpArrow) || Down(KeyCode::DownArrow) ||
                        Down(KeyCode::LeftArrow) || Down(KeyCode::RightArrow);
    Play(move_.get(), moveKeys_, moving, {h, v}, false);
    const float turn = axis(KeyCode::E, KeyCode::E, KeyCode::Q, KeyCode::Q) * turnStep;
    // The touch pad reports movements, not a held position: a held key moves it every frame.
    Play(turn_.get(), turnKeys_, Down(KeyCode::Q) || Down(KeyCode::E), {turn, 0}, true);
    const float climb = axis(KeyCode::R, KeyCode::R, KeyCode::F, KeyCode::F);
    Play(altitude_.get(), altitudeKeys_, Down(KeyCode::R) || Down(KeyCode::F), {0, climb}, false);
}

void InputPump::PlaceControls() {
    if (!placeControls) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float u = std::min(w, h);
    const ScreenRect wanted[3] = {
        {u * 0.05f, u * 0.05f, u * 0.35f, u * 0.35f},
        {w - u * 0.17f, u * 0.05f, u * 0.12f, u * 0.35f},
        {w * 0.5f, 0, w * 0.5f, h},
    };
    OnScreenControl* controls[3] = {move_.get(), altitude_.get(), turn_.get()};
    for (int i = 0; i < 3; ++i) {
        OnScreenControl* c = controls[i];
        if (!c) continue;
        const ScreenRect r = c->rect();
        const bool empty = r.width <= 0 || r.height <= 0;
        const ScreenRect& mine = placed_[i];
        const bool ours = r.x == mine.x && r.y == mine.y && r.width == mine.width &&
                          r.height == mine.height && mine.width > 0;
        if (!empty && !ours) continue;
        c->rect(wanted[i]);
        placed_[i] = wanted[i];
    }
}

}  // namespace platform
