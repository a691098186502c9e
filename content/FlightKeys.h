#pragma once
// The game's keys for flying, played into the on-screen controls as a finger would: WASD or the
// arrows hold the movement stick, Q/E swipe the touch pad that turns the view, R/F hold the
// altitude control up or down. It also gives the three controls their place on the screen while
// the screen builder left them without one, and moves them along when the window is resized.
#include "platform/base/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/OnScreenControl.h"

namespace content {

class FlightKeys : public platform::Component {
  public:
    // The controls the keys play; any may be left empty.
    platform::Ref<platform::OnScreenControl> Move, Turn, Altitude;
    // How far a second of Q or E swipes the touch pad, in its units (pixels of a swipe): a
    // quarter turn in about a second at the drone's slowest turning, whatever the frame rate.
    float turnRate = 810.0f;
    // Places controls whose rectangle is empty: the stick bottom-left, the altitude control
    // bottom-right, the touch pad over the right half. Rectangles set by others are left alone.
    bool placeControls = true;

    // Places the controls before the first frame, so the first press finds them.
    void Start() override;
    // Plays the keys held this frame into the controls.
    void Update() override;

  private:
    struct Held {
        bool active = false;
        platform::Vector2 value{0, 0};
    };
    void PlaceControls();
    // Holds `control` at value while any of its keys is down, and lets go when none is.
    void Play(platform::OnScreenControl* control, Held& state, bool anyKey,
              const platform::Vector2& value, bool everyFrame);

    Held moveKeys_, turnKeys_, altitudeKeys_;
    // Rectangles this component gave the controls, so a resize can move them along.
    platform::ScreenRect placed_[3];
};

}  // namespace content
