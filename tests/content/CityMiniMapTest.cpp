// The mini map of the city's game screen: what it draws around the drone is what lies around
// it in the world, turned so that ahead is up, and it keeps clear of the other controls.
#include <gtest/gtest.h>

#include <string>

#include "content/CityHandle.h"
#include "content/Scenes.h"
#include "game/core/ContentManager.h"
#include "game/minimap/MiniMap.h"
#include "game/passengers/PassengersController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shapes.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

// The drawn centre of an element in the canvas.
Vector2 DrawnCentre(const RectTransform& rt) {
    const auto c = rt.corners();
    return (c[0] + c[2]) * 0.5f;
}

class CityMiniMapTest : public platform::HeadlessEngineTest {
  protected:
    CityMiniMapTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        platform::Prefs::OpenMemory();
        HeadlessEngineTest::SetUp();
        platform::Screen::SetSize(1280, 720);
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& city) { handle = &city; };
        content::RegisterScenes(std::move(options));
        platform::SceneManager::LoadScene(content::SCENE_CITY);
        Frames(2);
        ASSERT_NE(handle.get(), nullptr);
        map = handle->manager->MiniMap;
        ASSERT_NE(map.get(), nullptr);
        window = map->MapView->parent()->gameObject().GetComponent<RectTransform>();
        streets = map->MapView->Find("Streets")->gameObject().GetComponent<RectTransform>();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Prefs::Close();
    }
    // Puts the drone over a world point, heading yaw degrees from north, and lets the map
    // catch up with a whole pass.
    void PlaceDrone(const Vector3& at, float yaw) {
        auto* body = map->player->gameObject().GetComponent<platform::Rigidbody>();
        body->position(at);
        body->rotation(platform::AngleAxis(yaw, {0, 1, 0}));
        map->player->position(at);
        map->player->rotation(platform::AngleAxis(yaw, {0, 1, 0}));
        Frames(static_cast<int>(map->PassengersList.size()) + 3);
    }
    // Where the streets drawing shows a world point.
    Vector2 OnStreets(const Vector3& world) const {
        const platform::UiRect r = streets->rect();
        const glm::vec3 p =
            streets->layoutToCanvas() * glm::vec3(r.center() + Vector2(world.x, world.z), 1);
        return {p.x, p.y};
    }
    // Whether the plan draws a block (not the asphalt under them all) at a canvas point.
    bool BlockAt(const Vector2& canvasPoint) const {
        const auto& boxes = streets->gameObject().GetComponent<platform::Shapes>()->boxes;
        const glm::vec3 local = glm::inverse(streets->layoutToCanvas()) * glm::vec3(canvasPoint, 1);
        const Vector2 p = Vector2(local) - streets->rect().center();
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            const Vector2 d = glm::abs(p - boxes[i].centre);
            if (d.x <= boxes[i].size.x / 2 && d.y <= boxes[i].size.y / 2) return true;
        }
        return false;
    }

    platform::Ref<content::CityHandle> handle;
    platform::Ref<Dron::MiniMap> map;
    RectTransform* window = nullptr;
    RectTransform* streets = nullptr;
};

}  // namespace

TEST_F(CityMiniMapTest, TheMapShowsUnderAndAroundTheDroneWhatLiesThereInTheWorld) {
    const content::CityLayout& city = handle->layout();
    const Vector3 start = city.CellCenter(city.DroneStart()) + Vector3(0, 30, 0);
    for (float yaw : {0.0f, 90.0f, 135.0f, 270.0f}) {
        PlaceDrone(start, yaw);
        const Vector2 centre = DrawnCentre(*window);
        const Vector2 drone = OnStreets(map->player->position());
        EXPECT_NEAR(glm::distance(drone, centre), 0, 0.5f) << "yaw " << yaw;
        // Ahead of the drone is up on the map, its right to the right.
        const Vector3 ahead = map->player->position() + map->player->forward() * 40.0f;
        const Vector3 right = map->player->position() + map->player->right() * 40.0f;
        EXPECT_NEAR(glm::distance(OnStreets(ahead), centre + Vector2(0, 40)), 0, 0.5f)
            << "yaw " << yaw;
        EXPECT_NEAR(glm::distance(OnStreets(right), centre + Vector2(40, 0)), 0, 0.5f)
            << "yaw " << yaw;
        // Every cell near the drone is drawn as what it is.
        for (int dr = -3; dr <= 3; ++dr) {
            for (int dc = -3; dc <= 3; ++dc) {
                const content::Cell cell{city.DroneStart().col + dc, city.DroneStart().row + dr};
                const bool solid = city.IsBuilding(cell) || city.IsPark(cell);
                EXPECT_EQ(BlockAt(OnStreets(city.CellCenter(cell))), solid)
                    << "cell " << cell.col << "," << cell.row << " at yaw " << yaw;
            }
        }
    }
}

TEST_F(CityMiniMapTest, AWaitingGroupsMarkerIsDrawnWhereTheStreetsShowIt) {
    const content::CityLayout& city = handle->layout();
    handle->passengers->SpawnPassenger(1);
    ASSERT_FALSE(map->PassengersList.empty());
    const auto marker = map->PassengersList[0];
    const Vector3 group = marker->GOTransform()->position();
    for (float yaw : {0.0f, 60.0f, 180.0f}) {
        // Close enough to the group that the marker is not held at the map's edge.
        const Vector3 near = group + Vector3(30, 20, -25);
        PlaceDrone(near, yaw);
        ASSERT_TRUE(marker->PlaceGO()->activeInHierarchy());
        const Vector2 drawn = DrawnCentre(*marker->PlaceRect());
        EXPECT_NEAR(glm::distance(drawn, OnStreets(group)), 0, 0.5f) << "yaw " << yaw;
    }
    (void)city;
}

TEST_F(CityMiniMapTest, TheMapKeepsClearOfTheCountersButtonsControlsAndBanner) {
    GameObject* canvas = &window->gameObject();
    while (!canvas->GetComponent<platform::Canvas>())
        canvas = &canvas->transform().parent()->gameObject();
    const platform::UiRect frame = map->miniMap->gameObject().GetComponent<RectTransform>()->rect();
    const platform::Vector2 size = canvas->GetComponent<platform::Canvas>()->size();
    EXPECT_GE(frame.x, 0);
    EXPECT_LE(frame.y + frame.height, size.y);
    // The ads banner's strip along the bottom centre.
    EXPECT_GT(frame.y, 200);
    for (const char* name : {"Coins", "Waiting", "MissionLine", "GarageButton", "Controls/Joystick",
                             "Controls/AltitudeSlider", "Controls/TouchArea"}) {
        platform::Transform* t = canvas->transform().Find(name);
        ASSERT_NE(t, nullptr) << name;
        const platform::UiRect r = t->gameObject().GetComponent<RectTransform>()->rect();
        const bool apart = r.x >= frame.x + frame.width || frame.x >= r.x + r.width ||
                           r.y >= frame.y + frame.height || frame.y >= r.y + r.height;
        EXPECT_TRUE(apart) << name;
    }
}
