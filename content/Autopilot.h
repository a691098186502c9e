#pragma once
// An input controller that plays the game by itself: it flies the streets to the nearest waiting
// group, takes it on board from the question panel, flies it to its destination and closes the
// finish panel. It drives the drone through IJetViewInput alone and clicks the panels' buttons,
// so a run can be recorded and replayed exactly like a player's. Between deliveries it also goes
// shopping: it opens the garage by its button, buys the cheapest upgrade it can pay for, now
// and then a colour, later goes back to a colour it already owns, and presses play again. An
// offer window it reads for a moment and closes by its close button.
#include <vector>

#include "content/CityLayout.h"
#include "game/flight/BaseController.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}
namespace Dron {
class AskPanel;
class ContentManager;
class FinishPanel;
class PassengersController;
class SpawnPoint;
}  // namespace Dron

namespace content {

class InputPlayer;
class InputRecorder;

class Autopilot : public Dron::BaseController {
  public:
    // Height the drone cruises at: a little below the city's ceiling, so it is seen flying over
    // the houses (its way still follows the streets), and never under 6 m, above the parks.
    float CruiseHeight() const;

    // Flies and answers the panels every frame.
    void Update() override;

    // What it reads: the city's plan, the passengers, the panels and their buttons.
    const CityLayout* City = nullptr;
    platform::Ref<Dron::PassengersController> Passengers;
    platform::Ref<Dron::AskPanel> Ask;
    platform::Ref<Dron::FinishPanel> Finish;
    platform::Ref<platform::Button> TakeButton;
    platform::Ref<platform::Button> FinishButton;
    // The garage as a player reaches it: the game screen's garage button, and in the garage the
    // three buy buttons (speed, capacity, comfort), the colour swatches by id, the apply button
    // and play. Without them it never shops.
    platform::Ref<Dron::ContentManager> Manager;
    platform::Ref<platform::Button> GarageButton;
    platform::Ref<platform::Button> UpgradeButtons[3];
    std::vector<platform::Ref<platform::Button>> Swatches;
    platform::Ref<platform::Button> ApplyButton;
    platform::Ref<platform::Button> PlayButton;
    // Where its actions are written when the run is recorded (may be null).
    InputRecorder* Recorder = nullptr;
    // When set, it flies nothing of its own and plays the recorded actions back instead.
    InputPlayer* Player = nullptr;

  private:
    void AnswerPanels();
    // In the garage: one purchase (or the way out) per call.
    void Shop();
    // True when the balance pays for something it would buy.
    bool WantsToShop() const;
    // The buy button of the cheapest upgrade still below the top level that the balance pays
    // for, or -1.
    int AffordableUpgrade() const;
    void Fly();
    // Both work on the drone's body, which Fly has checked is there.
    Dron::SpawnPoint* ChooseTarget(Dron::IJetViewExt& jet, std::vector<Cell>& path);
    void Steer(Dron::IJetViewExt& jet, const platform::Vector3& waypoint, bool last);
    void Press(platform::Button* button);
    // The drone calls, each written to the recording first.
    void Move(float direction, float velocity);
    void Stop();
    void Altitude(float altitude);
    void Turn(const platform::Vector2& rotation);

    float panelWait_ = 0;
    // Seconds of real time an offer window has been open.
    float offerWait_ = 0;
    Dron::SpawnPoint* target_ = nullptr;
    // A group that appeared at the very point the drone hovers in asks nothing until the drone
    // enters again: after a while there without a question it leaves that point alone until it
    // is far enough away to come back in.
    Dron::SpawnPoint* avoid_ = nullptr;
    float silentFor_ = 0;
    std::vector<Cell> path_;
    std::size_t next_ = 0;
    float replan_ = 0;
    bool moving_ = false;
    // Set when a delivery is paid; the next quiet moment it may go to the garage.
    bool delivered_ = false;
    float shopWait_ = 0;
    int visits_ = 0;
    // The colour swatch pressed last, waiting for the apply button (-1: none).
    int pendingColor_ = -1;
    bool colorDone_ = false;
};

}  // namespace content
