#pragma once
// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// element's width.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class Slider : public Behaviour, public IPointerDownHandler, public IDragHandler {
  public:
    Event<float> onValueChanged;
    bool interactable = true;
    bool wholeNumbers = false;

    float minValue() const { return min_; }
    void minValue(float v);
    float maxValue() const { return max_; }
    void maxValue(float v);
    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers), then notifies when the value changed.
    void value(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range.
    float normalizedValue() const;
    void normalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

  private:
    void Set(float v, bool notify);
    void FromPointer(const PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace platform
