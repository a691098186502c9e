#pragma once
// Draws the retained UI in screen space: every enabled canvas on an active object, lowest
// sorting order first, each element in its canvas's drawing order. Images are coloured
// (rounded) rectangles, turned with their elements, shapes their rectangles, toggles show a
// check box, sliders their fill, texts their coloured runs, effects on elements their pings;
// canvas groups fade their whole branch and masks clip theirs.
//
// Each canvas keeps its own draw list, and the layer its buffers on the GPU: a frame in which
// nothing a canvas shows has changed only reads its elements' state, and draws the kept list
// again without laying out its shapes and texts or sending its vertices anew.
#include <imgui.h>

#include <cstdint>
#include <map>
#include <memory>

namespace platform {

class Canvas;
class GameObject;
class ImGuiLayer;

class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Hands every canvas's list to the layer for this frame (between its NewFrame and Render),
    // for a screen of Screen's current size, laying out again the canvases that changed.
    void Draw(ImGuiLayer& layer);
    // Canvases laid out again in the last Draw.
    int rebuilt() const { return rebuilt_; }

    // Colour of a slider's filled part and of a toggle's check box when on.
    ImU32 accent = IM_COL32(66, 150, 250, 255);

  private:
    struct Pass {
        ImDrawList* list;
        const ImGuiLayer* fonts;
        float scale;
        float screenHeight;
    };
    struct Kept;
    void DrawBranch(const Pass& pass, GameObject& go, float alpha, bool root);

    std::map<const Canvas*, std::unique_ptr<Kept>> kept_;
    // The drawing context the kept lists were made in; they are dropped when it changes.
    const void* context_ = nullptr;
    const void* fontTexture_ = nullptr;
    std::uint64_t nextVersion_ = 1;
    int rebuilt_ = 0;
};

}  // namespace platform
