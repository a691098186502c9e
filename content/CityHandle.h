#pragma once
// What the city scene hands the program that loaded it: the parts a front end, the state line
// and the autopilot need, so nobody has to search the scene for them. It lives on the scene's
// "City" object and goes with the scene.
#include <cstdint>
#include <string>
#include <utility>

#include "content/CityLayout.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dron {
class ContentManager;
class PassengersController;
}  // namespace Dron

namespace GameDev::InterstitialManager {
class CustomMark;
}

namespace content {

class AdOverlay;
class CityBonuses;
class EconomyReport;
class FlightKeys;

class CityHandle : public platform::Component {
  public:
    explicit CityHandle(CityLayout layout) : layout_(std::move(layout)) {}

    // The plan the city was built from; the autopilot plans its routes on it.
    const CityLayout& layout() const { return layout_; }
    platform::Ref<Dron::ContentManager> manager;
    platform::Ref<Dron::PassengersController> passengers;
    // The keys that fly the drone through the on-screen controls.
    platform::Ref<FlightKeys> keys;
    // Opens the passenger flow after the first frame, as the close of a first offer window
    // would, for a city loaded without the start scene and its offer windows.
    bool groupAtStart = false;
    // The marks that ask for an offer window when the city is up and after each delivery.
    platform::Ref<GameDev::InterstitialManager::CustomMark> startMark, deliveryMark;
    // The garage's bonuses.
    platform::Ref<CityBonuses> bonuses;

    // The run's economy report, when the run asked for one; null otherwise.
    EconomyReport* Report() const;
    // Groups delivered since the city was built.
    int deliveries() const { return deliveries_; }
    // The game's state as one line of JSON: scene, mode, the drone's saved data and its three
    // upgrade levels, the model chosen in the garage, this run's
    // deliveries, the waiting groups, the drone's position, the game clock's scale, whether sound
    // is paused and a panel with a stopped clock is up, the stored launch count ("session"),
    // the stored volumes ("volumes"), the offer window on screen ("offer", its id or null) and
    // the daily bonus ("bonus": its next release in UTC or null, and how many this run paid);
    // with the ad overlay, whether an ad is up and the run's ad counts. Always valid JSON.
    std::string StateLine(const AdOverlay* ads = nullptr) const;
    // The state line before a city is up (the start-up scene, the loading screen): the scene,
    // an empty mode and the members above that need no city.
    static std::string StateLineWithoutCity(const AdOverlay* ads = nullptr);
    // One line of a headless demo after `frames` simulated frames: time, coins, deliveries,
    // waiting groups, the drone's place.
    std::string DemoLine(std::int64_t frames) const;

    // Counts deliveries from the moment the city is complete; each fires the delivery mark once
    // its finish panel has closed (at once without a finish panel).
    void Start() override;
    // The first frame's end fires the start mark, and opens the passenger flow when
    // groupAtStart asks for it.
    void LateUpdate() override;

  private:
    CityLayout layout_;
    int deliveries_ = 0;
    // A delivery's finish panel is open: its mark waits for the panel to close.
    bool deliveryAwaitsPay_ = false;
    bool opened_ = false;
};

}  // namespace content
