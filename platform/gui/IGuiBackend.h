#pragma once
// What draws the immediate-mode GUI and feeds it input. The GUI facade places every control
// itself (layout included); it asks the backend for input while the overlay code runs and
// hands it the finished list of controls, in draw order with final rectangles, at the end of
// the pass. A backend answers input by control identity (kind, caption, name, window, order
// in the pass), or by hit-testing the rectangles it was given in the previous pass.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/GUIStyle.h"
#include "platform/gui/GuiTypes.h"

namespace platform {

enum class GuiKind {
    Box,
    Label,
    Image,
    Button,
    Toggle,
    TextField,
    PasswordField,
    Window,
    DragArea,
    ScrollView,
};

// Name of the kind, e.g. "Button".
const char* GuiKindName(GuiKind kind);

// One control of an overlay pass, as the backend sees it.
struct GuiControl {
    GuiKind kind = GuiKind::Box;
    // Order of the control in its pass, from 0.
    int id = 0;
    // The name given with GUI::SetNextControlName, or empty.
    std::string name;
    // Screen rectangle, window and scroll offsets applied. Controls placed by a layout learn
    // their final rectangle only when their layout area ends: until then (in the input
    // questions) it is empty.
    Rect rect;
    // The visible part of the screen the control is clipped to (window, scroll view).
    Rect clip;
    GUIContent content;
    GUIStyle style;
    // GUI::contentColor when the control was made.
    Color contentColor = Color::white();
    // Placed by a layout group rather than by the caller's rectangle.
    bool layout = false;
    // Buttons, toggles and text fields react to input (GUI::enabled).
    bool enabled = true;
    // Toggles: the state shown (in the input question: the state before the click).
    bool value = false;
    // Text fields: the text shown (in the input question: the text before typing; password
    // fields show their mask), and the longest text allowed (-1: any).
    std::string text;
    int maxLength = -1;
    // The window this control lies in (0 outside windows); a window's own id for windows.
    int windowId = 0;
    // Scroll views: the offset shown (in the input question: the offset before scrolling), and
    // the content's rectangle relative to the view.
    Vector2 scroll{0, 0};
    Rect viewRect;
    // Nesting depth: 0 at the top, +1 inside each window, area, group and scroll view.
    int depth = 0;
};

class IGuiBackend {
  public:
    virtual ~IGuiBackend() = default;

    // A new overlay pass starts: the first GUI call of a frame (or the frame's end, when the
    // frame drew nothing).
    virtual void BeginPass(std::int64_t frame) = 0;
    // True when this button (or toggle) was clicked in this pass.
    virtual bool Clicked(const GuiControl& control) = 0;
    // The field's text after this pass's typing (the facade cuts it to maxLength). Password
    // fields get their real text here, never in the finished list.
    virtual std::string EditText(const GuiControl& control, const std::string& current) = 0;
    // How far the window was dragged in this pass by this drag area (0, 0 when it was not).
    virtual Vector2 Drag(const GuiControl& dragArea) = 0;
    // The view's offset after this pass's scrolling (the facade keeps it inside the content).
    virtual Vector2 Scroll(const GuiControl& view) = 0;
    // The pass is over: every control, in draw order, with final rectangles.
    virtual void EndPass(const std::vector<GuiControl>& controls) = 0;
};

}  // namespace platform
