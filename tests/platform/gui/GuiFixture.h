#pragma once
// Headless frames for GUI tests: a manual clock, the recording backend, the log captured, and
// an object whose OnGUI runs whatever the test puts in `draw`.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUILayout.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "tests/support/HeadlessEngine.h"

namespace platform {

class OverlayProbe : public Behaviour {
  public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

// Frame() runs one frame; the probe's OnGUI runs `draw`.
class GuiTest : public HeadlessEngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // True when an error line containing text was logged.
    bool LoggedError(const std::string& text) const;
    // The only control of that kind and caption in the last pass (fails the test when missing).
    const GuiControl& Get(GuiKind kind, const std::string& text) const;

    std::shared_ptr<RecordingGuiBackend> recorder = std::make_shared<RecordingGuiBackend>();
    OverlayProbe* overlay = nullptr;
};

}  // namespace platform
