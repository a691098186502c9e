#pragma once
// Draws the retained UI in screen space: every enabled canvas on an active object, lowest
// sorting order first, each element in its canvas's drawing order. Images are coloured
// (rounded) rectangles, turned with their elements, shapes their rectangles, toggles show a
// check box, sliders their fill, texts their coloured runs, effects on elements their pings;
// canvas groups fade their whole branch and masks clip theirs.
#include <imgui.h>

namespace platform {

class GameObject;
class ImGuiLayer;

class UiRenderer {
  public:
    // Adds every canvas's elements to the list, for a screen of Screen's current size.
    void Draw(ImDrawList* list, const ImGuiLayer& fonts);

    // Colour of a slider's filled part and of a toggle's check box when on.
    ImU32 accent = IM_COL32(66, 150, 250, 255);

  private:
    struct Pass {
        ImDrawList* list;
        const ImGuiLayer* fonts;
        float scale;
        float screenHeight;
    };
    void DrawBranch(const Pass& pass, GameObject& go, float alpha, bool root);
};

}  // namespace platform
