#pragma once
// The city's plan, read from a text file of one character per square cell: buildings of varied
// heights, streets, parks, passenger spawn points and the drone's start.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Vector.h"

namespace content {

// A layout file that cannot be used; what() names the file, the line and the column.
class LayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Cell {
    int col = 0, row = 0;
    bool operator==(const Cell&) const = default;
};

class CityLayout {
  public:
    // Reads and checks a layout file; throws LayoutError.
    static CityLayout Load(const std::string& path);
    // Parses layout text; `name` is used in error messages.
    static CityLayout Parse(const std::string& text, const std::string& name);

    int width() const { return width_; }
    int height() const { return height_; }
    float cellSize() const { return cell_; }
    char At(const Cell& c) const;
    bool Inside(const Cell& c) const {
        return c.col >= 0 && c.row >= 0 && c.col < width_ && c.row < height_;
    }
    // Buildings block the drone; streets, squares, parks and points do not.
    bool IsBuilding(const Cell& c) const;
    bool IsOpen(const Cell& c) const { return Inside(c) && !IsBuilding(c); }
    // Height of the building on a cell (0 for open ground; parks are a low hedge).
    float BuildingHeight(const Cell& c) const;
    bool IsPark(const Cell& c) const { return At(c) == '#'; }
    // The drone's ceiling over the ground, and the height it starts hovering at.
    float Ceiling() const { return ceiling_; }
    float StartHeight() const { return start_; }

    // The cell's centre on the ground; the city's centre is the world origin, north is +z.
    platform::Vector3 CellCenter(const Cell& c) const;
    // The cell under a world position (may lie outside the city).
    Cell CellAt(const platform::Vector3& p) const;
    // The city's extent on the ground: half its width (x) and depth (z).
    platform::Vector2 HalfExtent() const;

    // Spawn points in reading order (the scene order of the points).
    const std::vector<Cell>& SpawnPoints() const { return spawnPoints_; }
    const Cell& DroneStart() const { return droneStart_; }

    // The shortest open path between two cells (8 directions, no corner cutting), both ends
    // included; empty when there is none.
    std::vector<Cell> FindPath(const Cell& from, const Cell& to) const;

  private:
    int width_ = 0, height_ = 0;
    float cell_ = 10, storey_ = 4, base_ = 10, ceiling_ = 10, start_ = 3;
    std::vector<std::string> rows_;
    std::vector<Cell> spawnPoints_;
    Cell droneStart_;
};

}  // namespace content
