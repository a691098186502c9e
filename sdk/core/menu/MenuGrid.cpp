/*
 * Divides the right half of the screen into gridX columns of whole-pixel cells for a debug menu,
 * with a title box across them.
 */
#include "sdk/core/menu/MenuGrid.h"

#include <algorithm>

#include "platform/device/Screen.h"

namespace RovaUtils {

MenuGrid LayOutMenu(std::size_t children, int gridX, int gridY) {
    const int width = platform::Screen::width();
    const int height = platform::Screen::height();
    gridX = std::max(gridX, MIN_GRID_SIZE);
    gridY = std::max(gridY, MIN_GRID_SIZE);
    MenuGrid grid;
    grid.dx = width / (2 * gridX);
    grid.dy = height / (gridY + 2);
    const float left = static_cast<float>(width / 2);
    grid.box = {left, 0, static_cast<float>(gridX * grid.dx), static_cast<float>(5 * grid.dy)};
    for (std::size_t k = 0; k < children; ++k) {
        const int i = static_cast<int>(k);
        // With gridX 3, child 4 lands in column 1 (4 % 3) and row 2 (4 / 3 + 1); the + 1 keeps row
        // 0 free.
        grid.cells.push_back({left + static_cast<float>(grid.dx * (i % gridX)),
                              static_cast<float>(grid.dy * (i / gridX + 1)),
                              static_cast<float>(grid.dx), static_cast<float>(grid.dy)});
    }
    return grid;
}

}  // namespace RovaUtils
