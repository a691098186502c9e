/*
 * Answers the GUI's input questions from scripted actions and keeps the controls of a finished
 * pass for lookup. The queueing calls fill queued_; BeginPass moves that batch into current_,
 * where Clicked, EditText, Drag and Scroll search for their answers. EndPass then replaces the
 * stored controls and drops whatever input found no taker. Input queued while a pass is running
 * therefore waits for the next one.
 */
#include "platform/gui/RecordingGuiBackend.h"

#include <algorithm>
#include <utility>

namespace platform {

// The result points into last_, so it must not be kept past the next EndPass, which overwrites
// that list. FindAll's pointers have the same lifetime.
const GuiControl* RecordingGuiBackend::Find(GuiKind kind, const std::string& text) const {
    for (const auto& c : last_)
        if (c.kind == kind && c.content.text == text) return &c;
    return nullptr;
}

std::vector<const GuiControl*> RecordingGuiBackend::FindAll(GuiKind kind) const {
    std::vector<const GuiControl*> out;
    for (const auto& c : last_)
        if (c.kind == kind) out.push_back(&c);
    return out;
}

void RecordingGuiBackend::PressButton(const std::string& label) {
    queued_.presses.push_back(label);
}

void RecordingGuiBackend::TypeText(const std::string& name, const std::string& characters) {
    queued_.typing.push_back({name, -1, characters});
}

void RecordingGuiBackend::TypeText(int fieldIndex, const std::string& characters) {
    queued_.typing.push_back({"", fieldIndex, characters});
}

void RecordingGuiBackend::DragWindow(int windowId, Vector2 grab, Vector2 delta) {
    queued_.drags.push_back({windowId, grab, delta, false});
}

void RecordingGuiBackend::ScrollBy(int viewIndex, Vector2 delta) {
    queued_.scrolls.push_back({viewIndex, delta});
}

void RecordingGuiBackend::BeginPass(std::int64_t frame) {
    current_ = std::move(queued_);
    queued_ = Input();
    fields_ = 0;
    views_ = 0;
    frame_ = frame;
}

bool RecordingGuiBackend::Clicked(const GuiControl& control) {
    if (control.kind != GuiKind::Button && control.kind != GuiKind::Toggle) return false;
    auto& presses = current_.presses;
    // One match uses up one press: with two buttons captioned "OK" and a single queued "OK", the
    // first one asked gets the click.
    auto it = std::find(presses.begin(), presses.end(), control.content.text);
    if (it == presses.end()) return false;
    presses.erase(it);
    return true;
}

std::string RecordingGuiBackend::EditText(const GuiControl& control, const std::string& current) {
    // Counts EditText calls since BeginPass, so it must advance even when nothing was typed for
    // this field.
    const int index = fields_++;
    std::string text = current;
    auto& typing = current_.typing;
    for (auto it = typing.begin(); it != typing.end();) {
        const bool mine =
            it->index >= 0 ? it->index == index : !control.name.empty() && it->name == control.name;
        if (mine) {
            text += it->characters;
            it = typing.erase(it);
        } else {
            ++it;
        }
    }
    return text;
}

Vector2 RecordingGuiBackend::Drag(const GuiControl& dragArea) {
    Vector2 moved{0, 0};
    for (auto& d : current_.drags) {
        // The used flag stops a second drag area of the same window, overlapping the first, from
        // applying the same delta twice.
        if (d.used || d.windowId != dragArea.windowId) continue;
        if (!dragArea.rect.Contains(d.grab.x, d.grab.y)) continue;
        d.used = true;
        moved += d.delta;
    }
    return moved;
}

Vector2 RecordingGuiBackend::Scroll(const GuiControl& view) {
    const int index = views_++;
    Vector2 offset = view.scroll;
    for (const auto& s : current_.scrolls)
        if (s.index == index) offset += s.delta;
    return offset;
}

void RecordingGuiBackend::EndPass(const std::vector<GuiControl>& controls) {
    last_ = controls;
    lastFrame_ = frame_;
    ++passes_;
    current_ = Input();
}

}  // namespace platform
