#pragma once
// Headless frames for GUI tests: a manual clock, the recording backend, the log captured, and
// an object whose OnGUI runs whatever the test puts in `draw`.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUILayout.h"
#include "platform/gui/RecordingGuiBackend.h"

namespace platform {

class OverlayProbe : public Behaviour {
  public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one frame; the probe's OnGUI runs `draw`.
    void Frame();
    // True when an error line containing text was logged.
    bool LoggedError(const std::string& text) const;
    // The only control of that kind and caption in the last pass (fails the test when missing).
    const GuiControl& Get(GuiKind kind, const std::string& text) const;

    ManualClock clock;
    std::shared_ptr<RecordingGuiBackend> recorder = std::make_shared<RecordingGuiBackend>();
    OverlayProbe* overlay = nullptr;
    std::vector<std::string> errors;
};

}  // namespace platform
