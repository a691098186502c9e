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
