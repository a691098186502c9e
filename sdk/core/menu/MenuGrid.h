#pragma once
// Where the debug menus put a folder on the current screen: the title box right of the
// screen's middle, and the child buttons as a grid under its first row, gridX to a row.
#include <cstddef>
#include <vector>

#include "platform/gui/GuiTypes.h"

namespace RovaUtils {

struct MenuGrid {
    // One cell's width and height in pixels.
    int dx = 0, dy = 0;
    // The title box.
    platform::Rect box;
    // The button cells, one per child in order.
    std::vector<platform::Rect> cells;
};

// The smallest grid size that lays out a menu; a smaller one is laid out as this.
inline constexpr int MIN_GRID_SIZE = 1;

// The layout of a folder with `children` buttons for a grid of gridX by gridY cells. Sizes
// below MIN_GRID_SIZE count as MIN_GRID_SIZE, so no setting can divide the screen by zero.
MenuGrid LayOutMenu(std::size_t children, int gridX, int gridY);

}  // namespace RovaUtils
