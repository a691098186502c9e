#pragma once
// An input controller that plays the game by itself: it flies the streets to the nearest waiting
// group, takes it on board from the question panel, flies it to its destination and closes the
// finish panel. It drives the drone through IJetViewInput alone and clicks the panels' buttons,
// so a run can be recorded and replayed exactly like a player's.
#include <vector>

#include "content/CityLayout.h"
#include "game/flight/BaseController.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}
namespace Dron {
class AskPanel;
class FinishPanel;
class PassengersController;
class SpawnPoint;
}  // namespace Dron

namespace content {

class InputPlayer;
class InputRecorder;

class Autopilot : public Dron::BaseController {
  public:
    // Height the drone cruises at, below its ceiling and above the parks.
    static constexpr float CruiseHeight = 6.0f;

    // Flies and answers the panels every frame.
    void Update() override;

    // What it reads: the city's plan, the passengers, the panels and their buttons.
    const CityLayout* City = nullptr;
    platform::Ref<Dron::PassengersController> Passengers;
    platform::Ref<Dron::AskPanel> Ask;
    platform::Ref<Dron::FinishPanel> Finish;
    platform::Ref<platform::Button> TakeButton;
    platform::Ref<platform::Button> FinishButton;
    // Where its actions are written when the run is recorded (may be null).
    InputRecorder* Recorder = nullptr;
    // When set, it flies nothing of its own and plays the recorded actions back instead.
    InputPlayer* Player = nullptr;

  private:
    void AnswerPanels();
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
    Dron::SpawnPoint* target_ = nullptr;
    std::vector<Cell> path_;
    std::size_t next_ = 0;
    float replan_ = 0;
    bool moving_ = false;
};

}  // namespace content
