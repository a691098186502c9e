// The city's dressing follows the layout: what stands on a building's cell, a street's and a
// crossing's.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/CityDressing.h"
#include "content/CityLayout.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshBatch.h"
#include "tests/support/HeadlessEngine.h"

using namespace platform;

namespace {

// A street running east-west between two rows of buildings, meeting a north-south street at a
// crossing in the middle, and a park.
constexpr const char* kLayout =
    "cell 10\nstorey 4\nbase 10\nmap\n"
    "12.34\n"
    "P.D.P\n"
    "56.#7\n";

class CityDressingTest : public HeadlessEngineTest {
  protected:
    MeshBatch& Dressed(const content::CityLayout& city) {
        auto* batch = GameObject::Create("Dressing")->AddComponent<MeshBatch>();
        content::DressCity(city, *batch);
        return *batch;
    }
    // The items whose centre lies on a cell.
    static std::vector<MeshBatch::Item> On(const content::CityLayout& city, const MeshBatch& batch,
                                           const content::Cell& cell) {
        std::vector<MeshBatch::Item> out;
        for (const MeshBatch::Item& item : batch.items()) {
            const content::Cell at = city.CellAt(Vector3(item.model[3]));
            if (at.col == cell.col && at.row == cell.row) out.push_back(item);
        }
        return out;
    }
    static int Count(const std::vector<MeshBatch::Item>& items, Surface surface) {
        return static_cast<int>(std::count_if(items.begin(), items.end(),
                                              [&](const auto& i) { return i.surface == surface; }));
    }
};

}  // namespace

TEST_F(CityDressingTest, BuildingsStreetsAndCrossingsAreDressedFromTheLayout) {
    const content::CityLayout city = content::CityLayout::Parse(kLayout, "test");
    const MeshBatch& batch = Dressed(city);
    // A building: one facade as tall as the layout says, and its roof above it.
    const auto building = On(city, batch, {0, 0});
    ASSERT_EQ(Count(building, Surface::Facade), 1);
    const auto facade = *std::find_if(building.begin(), building.end(),
                                      [](const auto& i) { return i.surface == Surface::Facade; });
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(facade.model[1])), city.BuildingHeight({0, 0}));
    EXPECT_TRUE(std::any_of(building.begin(), building.end(), [&](const auto& i) {
        return i.model[3].y > city.BuildingHeight({0, 0});
    })) << "a roof";
    // A street between buildings: flat markings on the carriageway, and a lamp's light on one
    // of every two cells.
    int lamps = 0;
    for (int col : {0, 1, 3, 4}) {
        const auto street = On(city, batch, {col, 1});
        EXPECT_TRUE(std::any_of(street.begin(), street.end(),
                                [](const auto& i) {
                                    return i.model[3].y < 0.2f &&
                                           glm::length(glm::vec3(i.model[1])) < 0.05f;
                                }))
            << "markings on column " << col;
        EXPECT_EQ(Count(street, Surface::Facade), 0);
        lamps += Count(street, Surface::Glow);
    }
    EXPECT_GE(lamps, 2);
    // The crossing itself is left bare; the streets meeting it carry its zebra stripes.
    EXPECT_TRUE(On(city, batch, {2, 1}).empty());
    EXPECT_GT(On(city, batch, {1, 1}).size(), On(city, batch, {0, 1}).size());
    // Parks carry trees (round crowns), not facades.
    const auto park = On(city, batch, {3, 2});
    EXPECT_EQ(Count(park, Surface::Facade), 0);
    EXPECT_GE(std::count_if(park.begin(), park.end(),
                            [](const auto& i) { return i.mesh == PrimitiveType::Sphere; }),
              4);
}

TEST_F(CityDressingTest, TheSameLayoutIsDressedTheSameEveryTime) {
    const content::CityLayout city = content::CityLayout::Parse(kLayout, "test");
    const MeshBatch& a = Dressed(city);
    const MeshBatch& b = Dressed(city);
    ASSERT_EQ(a.items().size(), b.items().size());
    for (std::size_t i = 0; i < a.items().size(); ++i) {
        EXPECT_EQ(a.items()[i].model, b.items()[i].model) << i;
        EXPECT_EQ(a.items()[i].color, b.items()[i].color) << i;
    }
}

TEST_F(CityDressingTest, EachBlockStandsOnOnePavementAndOneKerbAndAParkOnOneLawn) {
    // A block of four by two cells, half of it park, and a lone building below it.
    const content::CityLayout city = content::CityLayout::Parse(
        "cell 10\nstorey 4\nbase 10\nmap\n"
        "P.....\n"
        ".12##.\n"
        ".34##.\n"
        "D....P\n"
        "..6...\n",
        "test");
    const MeshBatch& batch = Dressed(city);
    // Pavement and kerb: boxes at street level, thicker than paint.
    std::vector<MeshBatch::Item> slabs;
    for (const MeshBatch::Item& item : batch.items())
        if (item.mesh == PrimitiveType::Cube && item.model[3].y < 0.2f &&
            glm::length(glm::vec3(item.model[1])) > 0.1f)
            slabs.push_back(item);
    ASSERT_EQ(slabs.size(), 4u) << "a pavement and a kerb under each of the two blocks";
    // Every cell of a block stands inside a kerb, and the kerbs reach the same way past the
    // block's edge into the street on every side.
    auto footprint = [](const MeshBatch::Item& i) {
        return glm::vec2(glm::length(glm::vec3(i.model[0])), glm::length(glm::vec3(i.model[2])));
    };
    float widest = 0;
    for (const auto& s : slabs) widest = std::max(widest, footprint(s).x * footprint(s).y);
    EXPECT_NEAR(widest, (40 + 3.2f) * (20 + 3.2f), 0.01f) << "the big block's kerb";
    // The park's grass: one box over its four cells, as high as a park.
    std::vector<glm::vec2> lawns;
    for (const MeshBatch::Item& item : batch.items())
        if (item.mesh == PrimitiveType::Cube &&
            std::abs(item.model[3].y - city.BuildingHeight({3, 1}) / 2) < 1e-4f)
            lawns.push_back(footprint(item));
    ASSERT_EQ(lawns.size(), 1u);
    EXPECT_NEAR(lawns[0].x, 20, 1e-3f);
    EXPECT_NEAR(lawns[0].y, 20, 1e-3f);
    for (int r = 0; r < city.height(); ++r) {
        for (int c = 0; c < city.width(); ++c) {
            if (city.IsOpen({c, r}) && !city.IsPark({c, r})) continue;
            const Vector3 p = city.CellCenter({c, r});
            const int under = static_cast<int>(
                std::count_if(slabs.begin(), slabs.end(), [&](const MeshBatch::Item& s) {
                    const glm::vec2 half = footprint(s) * 0.5f;
                    return std::abs(p.x - s.model[3].x) < half.x &&
                           std::abs(p.z - s.model[3].z) < half.y;
                }));
            EXPECT_EQ(under, 2) << "cell " << c << "," << r;
        }
    }
}

TEST_F(CityDressingTest, AStreetTwoCellsWideHasOneCentreLineAndAnEdgeLineAlongEachKerb) {
    // Two rows of street between two rows of buildings, as the shipped town lays them out.
    const content::CityLayout city = content::CityLayout::Parse(
        "cell 10\nstorey 4\nbase 10\nmap\n"
        "123456\n"
        "D....P\n"
        "P.....\n"
        "654321\n",
        "test");
    const MeshBatch& batch = Dressed(city);
    const Color lane{0.95f, 0.80f, 0.25f, 1};
    const auto isLane = [&](const MeshBatch::Item& i) { return i.color == lane; };
    int centreDashes = 0, lanesWithDashes = 0, paintOnLanes = 0;
    for (int row : {1, 2}) {
        int dashesInRow = 0;
        for (int col = 1; col < 5; ++col) {
            const auto cellItems = On(city, batch, {col, row});
            dashesInRow +=
                static_cast<int>(std::count_if(cellItems.begin(), cellItems.end(), isLane));
            // Besides the dashes, every lane cell carries the white edge line of its own kerb.
            paintOnLanes += static_cast<int>(std::count_if(
                cellItems.begin(), cellItems.end(),
                [&](const auto& i) { return !isLane(i) && i.mesh == PrimitiveType::Plane; }));
        }
        centreDashes += dashesInRow;
        lanesWithDashes += dashesInRow > 0 ? 1 : 0;
    }
    EXPECT_EQ(lanesWithDashes, 1) << "the centre line is drawn once, on the lanes' shared edge";
    EXPECT_EQ(centreDashes, 2 * 4);
    EXPECT_GE(paintOnLanes, 2 * 4);
}
