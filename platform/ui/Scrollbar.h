#pragma once
// A scroll handle on a track: a position in [0, 1] and a notification when it moves.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

class Scrollbar : public Component {
  public:
    // Raised with the new position whenever the position changes (and whenever code raises it).
    Event<float> onValueChanged;

    // Position of the handle, 0 at the start of the track and 1 at its end.
    float value() const { return value_; }
    // Moves the handle (clamped to [0, 1]) and raises onValueChanged when it moved.
    void value(float v);
    // Moves the handle without raising onValueChanged.
    void SetValueWithoutNotify(float v);

  private:
    float value_ = 0;
};

}  // namespace platform
