#pragma once
// Headless GUI backend: draws nothing, keeps the controls of the last finished pass for tests
// and tools to look at, and plays input queued for the next pass (a button pressed by its
// caption, text typed into a field, a window dragged, a view scrolled).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/IGuiBackend.h"

namespace platform {

class RecordingGuiBackend : public IGuiBackend {
  public:
    // Controls of the last finished pass, in draw order with final rectangles.
    const std::vector<GuiControl>& LastPass() const { return last_; }
    // Frame of the last finished pass (-1 before the first), and how many passes have ended.
    std::int64_t LastPassFrame() const { return lastFrame_; }
    int PassCount() const { return passes_; }
    // The first control of that kind in the last pass whose caption is `text`, or null.
    const GuiControl* Find(GuiKind kind, const std::string& text) const;
    // Every control of that kind in the last pass.
    std::vector<const GuiControl*> FindAll(GuiKind kind) const;

    // In the next pass the first button or toggle captioned `label` is clicked.
    void PressButton(const std::string& label);
    // In the next pass these characters are typed at the end of a text or password field:
    // the one named `name` (GUI::SetNextControlName), or the index-th field of the pass.
    void TypeText(const std::string& name, const std::string& characters);
    void TypeText(int fieldIndex, const std::string& characters);
    // In the next pass window `windowId` is grabbed at the screen point `grab` and moved by
    // `delta`; the window moves when the point lies in one of its drag areas.
    void DragWindow(int windowId, Vector2 grab, Vector2 delta);
    // In the next pass the index-th scroll view of the pass is scrolled by `delta`.
    void ScrollBy(int viewIndex, Vector2 delta);

    void BeginPass(std::int64_t frame) override;
    bool Clicked(const GuiControl& control) override;
    std::string EditText(const GuiControl& control, const std::string& current) override;
    Vector2 Drag(const GuiControl& dragArea) override;
    Vector2 Scroll(const GuiControl& view) override;
    void EndPass(const std::vector<GuiControl>& controls) override;

  private:
    struct Typing {
        std::string name;
        int index = -1;
        std::string characters;
    };
    struct Dragging {
        int windowId = 0;
        Vector2 grab{0, 0};
        Vector2 delta{0, 0};
        bool used = false;
    };
    struct Scrolling {
        int index = 0;
        Vector2 delta{0, 0};
    };
    struct Input {
        std::vector<std::string> presses;
        std::vector<Typing> typing;
        std::vector<Dragging> drags;
        std::vector<Scrolling> scrolls;
    };

    Input queued_;
    Input current_;
    int fields_ = 0;
    int views_ = 0;
    std::vector<GuiControl> last_;
    std::int64_t lastFrame_ = -1;
    std::int64_t frame_ = -1;
    int passes_ = 0;
};

}  // namespace platform
