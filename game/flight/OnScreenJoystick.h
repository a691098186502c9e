#pragma once
// Flight by on-screen controls: a joystick pushes, a vertical slider climbs and sinks, and a
// touch area turns the heading and pitches the camera.
#include "game/flight/BaseController.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Joystick;
class TouchPad;
}  // namespace platform

namespace Dron {

class OnScreenJoystick : public BaseController {
  public:
    void InitController(IJetViewInput* input) override;
    void DisableController() override;
    void SetActive(bool active) override;
    void OnDestroy() override;

    platform::Ref<platform::Joystick> Joystik;
    platform::Ref<platform::Joystick> ImpulseAltSlider;
    platform::Ref<platform::TouchPad> TouchArea;

  private:
    void Unsubscribe();
    std::vector<std::pair<platform::Event<float, float>*, platform::EventToken>> dragTokens_;
    std::vector<std::pair<platform::Event<>*, platform::EventToken>> releaseTokens_;
};

}  // namespace Dron
