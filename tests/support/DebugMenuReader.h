#pragma once
// Reads a debug menu the way a tester sees it, from what the recording GUI backend drew: the
// folder its title box names, the captions of its buttons, and a press of one of them.
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/RecordingGuiBackend.h"

namespace skyfare_test {

class DebugMenuReader {
  public:
    // title: the title box's text up to the folder's name.
    explicit DebugMenuReader(std::string title) : title_(std::move(title)) {}

    // The folder name the title box shows, or "" when no menu was drawn.
    std::string Position() const {
        for (const platform::GuiControl* box : gui->FindAll(platform::GuiKind::Box)) {
            const std::string& text = box->content.text;
            if (text.rfind(title_, 0) == 0) return text.substr(title_.size());
        }
        return "";
    }
    // The captions of the buttons drawn, in drawing order.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> out;
        for (const platform::GuiControl* b : gui->FindAll(platform::GuiKind::Button))
            out.push_back(b->content.text);
        return out;
    }
    // Presses the drawn button with this caption; false when there is none.
    bool Press(const std::string& caption) const {
        if (!gui->Find(platform::GuiKind::Button, caption)) return false;
        gui->PressButton(caption);
        return true;
    }

    std::shared_ptr<platform::RecordingGuiBackend> gui =
        std::make_shared<platform::RecordingGuiBackend>();

  private:
    std::string title_;
};

}  // namespace skyfare_test
