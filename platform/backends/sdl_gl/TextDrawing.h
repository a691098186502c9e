#pragma once
// Lays coloured text runs out in a box (word wrap, explicit line breaks, alignment) and adds
// them to a draw list; shared by the retained UI and the immediate-mode overlays.
#include <imgui.h>

#include <vector>

#include "platform/backends/sdl_gl/RichText.h"

namespace platform {

enum class TextAlign { Start, Center, End };

struct TextBox {
    // Corners in screen pixels, y down.
    ImVec2 min{0, 0};
    ImVec2 max{0, 0};
    TextAlign horizontal = TextAlign::Center;
    TextAlign vertical = TextAlign::Center;
    // Breaks lines at spaces to stay within the box's width.
    bool wrap = true;
};

// A colour as the draw lists take it, with its alpha multiplied by `alpha`.
ImU32 ToImColor(const Color& c, float alpha = 1.0f);

// The width and height the runs take at this pixel size when laid out in the box.
ImVec2 MeasureText(const ImFont* font, float pixelSize, const std::vector<TextRun>& runs,
                   const TextBox& box);
// Draws the runs in the box; every colour's alpha is multiplied by `alpha`.
void DrawText(ImDrawList* list, const ImFont* font, float pixelSize,
              const std::vector<TextRun>& runs, const TextBox& box, float alpha = 1.0f);

}  // namespace platform
