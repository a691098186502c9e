#pragma once
// Draws the immediate-mode GUI's controls with the window's 2D layer and answers its input
// questions from the mouse and keyboard: a click is a press and a release over the same control
// of the last drawn pass, typing goes to the text field clicked last, dragging a window's drag
// area moves it, the wheel scrolls the view under the pointer.
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/gui/IGuiBackend.h"

namespace platform {

class ImGuiLayer;

class ImGuiGuiBackend : public IGuiBackend {
  public:
    // Pixels one wheel notch scrolls a view.
    static constexpr float kScrollStep = 40.0f;

    // Window side: pointer and keyboard input for the next pass (screen pixels, y down).
    void PointerMoved(const Vector2& position);
    void PointerPressed(const Vector2& position);
    void PointerReleased(const Vector2& position);
    // Wheel notches; positive y scrolls towards the top of a view.
    void Wheel(float x, float y);
    void TextTyped(const std::string& utf8);
    // Deletes the last character of the focused field.
    void Backspace();

    // True when the point lies on a control of the last pass that takes the pointer (the press
    // belongs to the overlay, not to the UI or the world below it).
    bool WantsPointer(const Vector2& position) const;
    // True while a text field has the keyboard.
    bool WantsKeyboard() const { return focus_.valid; }
    // Controls of the last finished pass, as drawn.
    const std::vector<GuiControl>& lastPass() const { return last_; }

    // Adds the last finished pass to the list.
    void Draw(ImDrawList* list, ImGuiLayer& layer) const;

    void BeginPass(std::int64_t frame) override;
    bool Clicked(const GuiControl& control) override;
    std::string EditText(const GuiControl& control, const std::string& current) override;
    Vector2 Drag(const GuiControl& dragArea) override;
    Vector2 Scroll(const GuiControl& view) override;
    void EndPass(const std::vector<GuiControl>& controls) override;

  private:
    // Which control of a pass an input is meant for, found again in later passes.
    struct Identity {
        bool valid = false;
        GuiKind kind = GuiKind::Box;
        int id = 0;
        int windowId = 0;
        std::string name;
        std::string caption;
        // No other control of its pass had the same kind, window, name and caption, so it
        // is found even when the pass's order shifts.
        bool unique = false;
    };
    struct Edit {
        bool backspace = false;
        std::string text;
    };

    Identity IdentityOf(const GuiControl& c) const;
    bool Matches(const Identity& who, const GuiControl& c) const;
    static bool Same(const Identity& a, const Identity& b);
    const GuiControl* Find(const Identity& who) const;
    // The control a press at this point is for, or null (and whether something took it).
    const GuiControl* TargetAt(const Vector2& p, bool* blocked) const;
    void DrawControl(ImDrawList* list, ImGuiLayer& layer, const GuiControl& c) const;

    std::vector<GuiControl> last_;
    Vector2 pointer_{-1, -1};
    bool pressed_ = false;
    Identity pressTarget_;
    Identity focus_;
    Identity dragTarget_;
    Vector2 lastDragPoint_{0, 0};
    // Input collected since the last pass began, and the part the current pass answers from.
    std::vector<Identity> clicks_, passClicks_;
    std::vector<Edit> edits_, passEdits_;
    Vector2 dragged_{0, 0}, passDragged_{0, 0};
    // The drag area the collected movement belongs to (a later press may pick another one).
    Identity draggedArea_, passDraggedArea_;
    Vector2 wheel_{0, 0};
    int scrollTarget_ = -1;  // the pass's scroll view (by order) the wheel turns
    Vector2 passWheel_{0, 0};
    int views_ = 0;
};

}  // namespace platform
