/*
 * Checks the text format of a city layout, the geometry and paths worked out from it, and the city
 * shipped with the assets. Short maps go straight to Parse under a made-up name, which then heads
 * the error messages, while the shipped city and the unreadable files go through Load. Both report
 * a fault by throwing LayoutError, and the tests compare its wording, so rewording a message means
 * changing the tables here too. The tests share no state beyond constant text and helpers that
 * build a map or a path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "content/CityLayout.h"

using namespace content;
namespace fs = std::filesystem;

namespace {
// The '#' opening the first line starts a comment, while the one inside the map is a park cell.
// Storey, base, ceiling and start are left out on purpose of the tests that read their defaults.
const char* kSmall = R"(# a test town
cell 10
map
P.P..
.1#2.
..D.P
)";

// Without SKYFARE_ROOT the path is relative, so the tests must then run from the directory that
// holds assets.
std::string ShippedLayout() {
    const char* root = std::getenv("SKYFARE_ROOT");
    return std::string(root ? root : ".") + "/assets/city/city.layout";
}
}  // namespace

TEST(CityLayout, ParsesCellsPointsAndStart) {
    const CityLayout city = CityLayout::Parse(kSmall, "small");
    EXPECT_EQ(city.width(), 5);
    EXPECT_EQ(city.height(), 3);
    // Points are listed row by row from the top and left to right within a row, as {column, row}
    // counted from 0.
    EXPECT_EQ(city.SpawnPoints(), (std::vector<Cell>{{0, 0}, {2, 0}, {4, 2}}));
    EXPECT_EQ(city.DroneStart(), (Cell{2, 2}));
    EXPECT_TRUE(city.IsBuilding({1, 1}));
    EXPECT_FALSE(city.IsBuilding({2, 1}));  // a park
    // The cell holds '2' and the map sets neither base nor storey, so the defaults give 10 + 4 * 2
    // = 18 m.
    EXPECT_FLOAT_EQ(city.BuildingHeight({3, 1}), 10 + 4 * 2);
    // The map is centred on the world's origin: of 5 by 3 cells, the middle one is {2, 1}.
    const auto centre = city.CellCenter({2, 1});
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.z, 0);
    EXPECT_EQ(city.CellAt(city.CellCenter({4, 0})), (Cell{4, 0}));
}

TEST(CityLayout, ErrorsNameTheFileLineAndColumn) {
    // Messages read name:line:column, both counted from 1, unlike the cells. A short row is
    // reported just past its last cell, so three cells give column 4, and a missing map section on
    // the line after the text ends.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"cell 10\nmap\nP.x.D\n.P...\n", "town:3:3: unknown cell 'x'"},
        // The file's text reaches a terminal: no escape sequence gets through, however long.
        {"\x1b[2J 1\nmap\nP.P.D\n", "town:1:1: unknown setting \"?[2J\""},
        {"map\nP\x07P.D\n", "town:2:2: unknown cell '?'"},
        {"cell ten\nmap\nP.P.D\n", "town:1:6: expected a positive number, found \"ten\""},
        {"colour 3\nmap\nPPD\n", "town:1:1: unknown setting \"colour\""},
        {"map\nP.P.D\n.P.\n", "town:3:4: row is 3 cells wide, the first row 5"},
        {"cell 10\n", "town:2:1: no \"map\" section"},
        {"map\nP...P\n", "town:2:1: the map has no drone start 'D'"},
    };
    for (const auto& c : cases) {
        try {
            CityLayout::Parse(c.text, "town");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LayoutError& e) {
            // The whole message is compared, so a right complaint at a wrong position fails too.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_THROW(CityLayout::Load("/nonexistent/city.layout"), LayoutError);
}

// A map of width x height cells: streets on even rows, buildings on odd ones, and the start
// and two points opening the first row.
std::string SquareMap(int width, int height, const std::string& settings = "") {
    std::string text = settings + "map\n";
    for (int r = 0; r < height; ++r) {
        std::string row(static_cast<std::size_t>(width), r % 2 ? '1' : '.');
        // The width must be at least 3, or this replacement would make the first row longer than
        // the others.
        if (r == 0) row.replace(0, 3, "DPP");
        text += row + "\n";
    }
    return text;
}

// Sizes that would make cell indices or coordinates overflow, and maps too big to build.
TEST(CityLayout, RefusesAbsurdSizesNamingTheFileLineAndColumn) {
    // 3e38 still fits a float and so reaches the range check, while inf and nan are turned down as
    // numbers. The start height is held against the ceiling even when the file sets none: 12 m
    // fails against the default of 10 m.
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"TinyCell", "cell 1e-30\nmap\nDPP\n",
         "town:1:6: \"cell\" must be from 1 to 100 m, found \"1e-30\""},
        {"HugeCell", "cell 3e38\nmap\nDPP\n",
         "town:1:6: \"cell\" must be from 1 to 100 m, found \"3e38\""},
        {"InfiniteCell", "cell inf\nmap\nDPP\n",
         "town:1:6: expected a positive number, found \"inf\""},
        {"FlatStorey", "storey 0\nmap\nDPP\n",
         "town:1:8: \"storey\" must be from 1 to 20 m, found \"0\""},
        {"TallStorey", "storey 20.5\nmap\nDPP\n",
         "town:1:8: \"storey\" must be from 1 to 20 m, found \"20.5\""},
        {"SunkenBase", "base -1\nmap\nDPP\n",
         "town:1:6: \"base\" must be from 0 to 100 m, found \"-1\""},
        {"BaseNotANumber", "base nan\nmap\nDPP\n", "town:1:6: expected a number, found \"nan\""},
        {"LowCeiling", "ceiling 1\nmap\nDPP\n",
         "town:1:9: \"ceiling\" must be from 2 to 500 m, found \"1\""},
        {"StartAboveTheCeiling", "ceiling 20\nstart 20\nmap\nDPP\n",
         "town:2:7: \"start\" (20 m) must be below \"ceiling\" (20 m)"},
        {"StartAboveTheDefaultCeiling", "start 12\nmap\nDPP\n",
         "town:1:7: \"start\" (12 m) must be below \"ceiling\" (10 m)"},
        {"TooWide", SquareMap(513, 2), "town:2:513: row is 513 cells wide, at most 512 fit"},
        {"TooTall", SquareMap(3, 513, "cell 5\n"), "town:515:1: the map has more than 512 rows"},
    };
    for (const auto& c : cases) {
        try {
            CityLayout::Parse(c.text, "town");
            ADD_FAILURE() << c.name << " accepted";
        } catch (const LayoutError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(CityLayout, AcceptsTheEdgesOfTheRanges) {
    // The largest map allowed, 512 cells of 100 m, is 51.2 km on a side. Row 1 holds '1' cells, so
    // their height is 0 + 20 * 1 = 20 m.
    const CityLayout big =
        CityLayout::Parse(SquareMap(512, 512, "cell 100\nstorey 20\nbase 0\n"), "big");
    EXPECT_EQ(big.width(), 512);
    EXPECT_EQ(big.height(), 512);
    EXPECT_FLOAT_EQ(big.BuildingHeight({0, 1}), 20);
    // A single row "DPP" is the smallest map SquareMap makes, and it must still turn a cell into a
    // position and back.
    const CityLayout small =
        CityLayout::Parse(SquareMap(3, 1, "cell 1\nstorey 1\nbase 100\n"), "small");
    EXPECT_FLOAT_EQ(small.cellSize(), 1);
    EXPECT_EQ(small.CellAt(small.CellCenter({2, 0})), (Cell{2, 0}));
}

TEST(CityLayout, PathsGoAroundBuildingsWithoutCuttingCorners) {
    // Column 2 is built up in rows 0 and 1, so the way from {0, 0} to {4, 0} has to dip through
    // row 2.
    const CityLayout city = CityLayout::Parse("map\nD.1.P\n..1..\nP....\n", "p");
    const auto path = city.FindPath({0, 0}, {4, 0});
    ASSERT_FALSE(path.empty());
    for (const Cell& c : path) EXPECT_FALSE(city.IsBuilding(c));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int dc = path[i].col - path[i - 1].col, dr = path[i].row - path[i - 1].row;
        // On a diagonal step both cells beside it must be open. From {1, 1} to {2, 2} that means
        // {2, 1} and {1, 2}, and {2, 1} is a building, so this step is not allowed.
        if (dc && dr) {
            EXPECT_TRUE(city.IsOpen({path[i - 1].col + dc, path[i - 1].row}));
            EXPECT_TRUE(city.IsOpen({path[i - 1].col, path[i - 1].row + dr}));
        }
    }
    // The start's right, lower and diagonal neighbours are all buildings, and a goal that cannot
    // be reached gives an empty path.
    EXPECT_TRUE(
        CityLayout::Parse("map\nD1P\n11.\n..P\n", "walled").FindPath({0, 0}, {2, 2}).empty());
}

TEST(CityLayout, CeilingAndStartHeightDefaultToTheOldDronesAndAreRead) {
    const CityLayout old = CityLayout::Parse(kSmall, "small");
    EXPECT_FLOAT_EQ(old.Ceiling(), 10);
    EXPECT_FLOAT_EQ(old.StartHeight(), 3);
    const CityLayout high = CityLayout::Parse("ceiling 24.5\nstart 12\nmap\nDPP\n", "high");
    EXPECT_FLOAT_EQ(high.Ceiling(), 24.5f);
    EXPECT_FLOAT_EQ(high.StartHeight(), 12);
}

// The shipped city is flown over, not through: most roofs lie well under the drone's ceiling,
// a few towers rise above it, and every point is open to the sky and reachable by air.
TEST(CityLayout, ShippedCityIsLowUnderTheCeilingWithAFewTowers) {
    const CityLayout city = CityLayout::Load(ShippedLayout());
    ASSERT_GE(city.SpawnPoints().size(), 30u);
    EXPECT_LT(city.StartHeight(), city.Ceiling());
    int buildings = 0, wellBelow = 0, towers = 0;
    for (int r = 0; r < city.height(); ++r) {
        for (int c = 0; c < city.width(); ++c) {
            if (!city.IsBuilding({c, r})) continue;
            ++buildings;
            const float h = city.BuildingHeight({c, r});
            // Roofs between 5 m under the ceiling and the ceiling itself fall into neither count.
            if (h <= city.Ceiling() - 5) ++wellBelow;
            if (h > city.Ceiling()) ++towers;
        }
    }
    // Multiplying both sides keeps the shares in whole numbers: of 100 buildings at least 80 must
    // be well below and at most 20 may be towers.
    EXPECT_GE(wellBelow * 10, buildings * 8) << "most roofs well under the ceiling";
    EXPECT_GT(towers, 0);
    EXPECT_LE(towers * 10, buildings * 2) << "only a few towers";
    EXPECT_LT(city.BuildingHeight(city.DroneStart()), city.StartHeight());

    // Streets are two cells (16 m) wide: no street cell is squeezed between buildings on both
    // sides in either direction.
    EXPECT_GE(city.cellSize() * 2, 16.0f);
    // The outermost cells are left out because the checks look at a neighbour on each side.
    for (int r = 1; r + 1 < city.height(); ++r)
        for (int c = 1; c + 1 < city.width(); ++c) {
            if (city.IsBuilding({c, r})) continue;
            EXPECT_FALSE(city.IsBuilding({c - 1, r}) && city.IsBuilding({c + 1, r}))
                << c << "," << r;
            EXPECT_FALSE(city.IsBuilding({c, r - 1}) && city.IsBuilding({c, r + 1}))
                << c << "," << r;
        }

    // Flying over what lies under the ceiling, the drone reaches every point from its start.
    const int n = city.width() * city.height();
    // A flood fill over the grid, with cell {col, row} kept at row * width + col. A cell is marked
    // when it is put on the list, so it is never listed twice.
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    std::vector<Cell> todo{city.DroneStart()};
    seen[static_cast<std::size_t>(city.DroneStart().row * city.width() + city.DroneStart().col)] =
        true;
    while (!todo.empty()) {
        const Cell at = todo.back();
        todo.pop_back();
        const Cell next[] = {
            {at.col + 1, at.row}, {at.col - 1, at.row}, {at.col, at.row + 1}, {at.col, at.row - 1}};
        for (const Cell& nb : next) {
            // Inside() comes first, so neither the height nor the index is taken for a cell off
            // the map. A roof may reach 3 m under the ceiling and still be flown over.
            if (!city.Inside(nb) || city.BuildingHeight(nb) > city.Ceiling() - 3) continue;
            auto i = static_cast<std::size_t>(nb.row * city.width() + nb.col);
            if (seen[i]) continue;
            seen[i] = true;
            todo.push_back(nb);
        }
    }
    for (const Cell& p : city.SpawnPoints()) {
        EXPECT_FALSE(city.IsBuilding(p));
        EXPECT_TRUE(seen[static_cast<std::size_t>(p.row * city.width() + p.col)])
            << p.col << "," << p.row;
        EXPECT_FALSE(city.FindPath(city.DroneStart(), p).empty()) << "and by the streets";
    }
}

// A new player's first group (the 27th point) waits in sight straight ahead of the drone's
// start, facing north, and its destination (the 26th) is a real ride away.
TEST(CityLayout, ShippedCityPutsTheFirstGroupAheadOfTheStart) {
    // The points are picked by their place in the map's reading order, so adding or removing a 'P'
    // ahead of them in the layout file changes which two are tested.
    const CityLayout city = CityLayout::Load(ShippedLayout());
    const auto start = city.CellCenter(city.DroneStart());
    const auto first = city.CellCenter(city.SpawnPoints()[26]);
    const auto then = city.CellCenter(city.SpawnPoints()[25]);
    EXPECT_GT(first.z - start.z, 10.0f) << "north of the start";
    // Hardly any sideways offset together with the distance limit below is what puts the group
    // straight ahead, since north is +z.
    EXPECT_LT(std::abs(first.x - start.x), 8.0f);
    EXPECT_LT(glm::length(first - start), 50.0f);
    EXPECT_GT(glm::length(first - then), 100.0f);
}

TEST(CityLayoutFile, WhatIsNoRegularFileOrTooLargeIsRefusedUnread) {
    const fs::path dir = fs::temp_directory_path() / ("skyfare-layout-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A sound map behind megabytes of blank lines, which the parser would skip.
    std::ofstream(dir / "big.layout") << std::string(5 << 20, '\n') << SquareMap(8, 8);
    // /dev/zero never ends, so a loader that read first and checked later would not come back from
    // it. The directory shows that a path which exists is not enough.
    const struct {
        std::string path;
        const char* fault;
    } cases[] = {{(dir / "big.layout").string(), "larger than"},
                 {"/dev/zero", "not a regular file"},
                 {dir.string(), "not a regular file"}};
    for (const auto& c : cases) {
        try {
            CityLayout::Load(c.path);
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const LayoutError& e) {
            // Only part of the text is looked for, because the message for the large file goes on
            // after "larger than".
            EXPECT_NE(
                std::string(e.what()).find(c.path + ": cannot read the city layout: " + c.fault),
                std::string::npos)
                << e.what();
        }
    }
    fs::remove_all(dir);
}
