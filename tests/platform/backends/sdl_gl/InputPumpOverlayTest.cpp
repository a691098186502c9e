/*
 * Tests how the input pump shares events between an overlay GUI and the scene behind it. Each test
 * gives the overlay its controls through EndPass, sends SDL events through the pump, then checks
 * both sides: what the overlay received and what reached the joystick or Input.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/backends/sdl_gl/ImGuiGuiBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/backends/sdl_gl/PumpFixture.h"

// The pump with the overlay GUI in front of the scene (kept apart from the retained UI's
// headers, whose rectangle type shares its name with the GUI's).
using namespace platform;

namespace {

class SdlGlInputPumpOverlayTest : public PumpTest {
  protected:
    // The base set-up runs first; the overlay is then attached to the pump it leaves ready.
    void SetUp() override {
        PumpTest::SetUp();
        pump.SetGui(&gui);
    }

    ImGuiGuiBackend gui;
};

}  // namespace

TEST_F(SdlGlInputPumpOverlayTest, PressOnAnOverlayControlStaysWithTheOverlay) {
    GuiControl button;
    button.kind = GuiKind::Button;
    button.content.text = "Clear";
    // Overlay rectangles count y from the top and the stick's from the bottom, so in a 600-high
    // screen both cover the same corner. The click at (100, 500) lies inside each.
    button.rect = platform::Rect(0, 400, 200, 200);
    button.clip = platform::Rect(0, 0, 800, 600);
    gui.EndPass({button});
    Reports r;
    MakeStick("Stick", r)->rect({0, 0, 200, 200});

    Click(100, 500);
    EXPECT_TRUE(r.drags.empty());
    gui.BeginPass(1);
    EXPECT_TRUE(gui.Clicked(button));
}

TEST_F(SdlGlInputPumpOverlayTest, TypingIntoAFocusedFieldKeepsKeysFromTheGame) {
    GuiControl field;
    field.kind = GuiKind::PasswordField;
    field.rect = platform::Rect(10, 10, 200, 30);
    field.clip = platform::Rect(0, 0, 800, 600);
    gui.EndPass({field});
    Send(SDLK_a, true);  // held before the field took the keyboard
    Click(50, 20);
    ASSERT_TRUE(gui.WantsKeyboard());

    Send(SDLK_w, true);
    // SDL sends typed characters as an event of their own, apart from the key press, so the W key
    // press above adds no text by itself.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "w");
    pump.Handle(text);
    // A release must get through even while the field has the keyboard, or A would stay held in
    // the game.
    Send(SDLK_a, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    gui.BeginPass(1);
    EXPECT_EQ(gui.EditText(field, ""), "w");
}
