#pragma once
// Turns the passenger events into a ride: messages on the mission line, the question panel near
// a group, the finish panel at the destination, and the modal notice while either is open.
#include <string>
#include <vector>

#include "game/missions/IMissionController.h"
#include "game/passengers/PassengerEvents.h"
#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "template/sound/Sound.h"

namespace Dron {

class ContentManager;
class IPassengersController;
class AskPanel;
class FinishPanel;

class MissionController : public platform::Component, public IMissionController {
  public:
    // Seconds between chances of a hint while no message waits.
    static constexpr float deltaTime = 30.0f;
    // Fade of the mission line in and out, and how long a message stays (shorter when more
    // messages wait).
    static constexpr float FadeTime = 0.3f;
    static constexpr float HoldTime = 5.0f;
    static constexpr float BusyHoldTime = 3.0f;

    // Called by the content manager: listens to the passengers, takes the "Notify" sound and
    // the hint texts.
    void Init(ContentManager* cm);
    // Shows the next message, or counts down to a hint, while the current mode is play.
    void Update() override;
    // Stops the line's fades and holds when the controller goes away.
    void OnDestroy() override;

    // Queues a message for the mission line.
    void PostMessage(const std::string& message);
    // Puts the message on the line: sound, fade in, hold, then HideMessage().
    void ProcessMessage(const std::string& message);
    // Fades the line out and drops the message from the queue.
    void HideMessage();
    // After a delivery at least one group is waiting: spawns one when none waits.
    void CheckAwaitingPassengers();

    void HandlePassengerSpawn(const void* sender, const PassengerSpawnArgs& e);
    void HandlePassengerTaken(const void* sender, const PassengerTakenArgs& e);
    void HandleNearPassenger(const void* sender, const NearPassengerArgs& e);
    void HandlePassengerDelivered(const void* sender, const PassengerDeliveredArgs& e);
    // Close notices of the two panels.
    void AskClosed();
    void FinishClosed();

    platform::Ref<platform::Text> MissionText;
    platform::Ref<AskPanel> Ask;
    platform::Ref<FinishPanel> Finish;
    std::vector<std::string> NotifyPool;
    platform::Ref<ContentManager> CM;
    IPassengersController* PassengerController = nullptr;
    bool IsMessage = false;
    bool IsInited = false;
    platform::Ref<Template::Sound> SndNotify;
    std::vector<std::string> Hints;
    float timer = deltaTime;

  private:
    // Sets the mission line's colour to the remembered one with this alpha.
    void SetLineAlpha(float alpha);
    void RaiseModal(bool show);

    platform::Color lineColor;
};

}  // namespace Dron
