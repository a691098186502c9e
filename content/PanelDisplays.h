#pragma once
// How the screens show what the game's panels hold: a number that counts up to the value of the
// text it mirrors, a row of stars for a rating (whole, half and empty stars), the name of the
// model on the garage's stand, and a mission line that keeps quiet while a panel is up.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Toggle;
}  // namespace platform
namespace DronData {
class DronData;
}
namespace Dron {
class AskPanel;
class DroneModelSelector;
class FinishPanel;
}  // namespace Dron

namespace content {

struct DroneModels;

// Shows the number of `Source` (a text such as "120 G", kept hidden) counting up from 0 each
// time it changes, on the real clock so it counts while a panel holds the game still.
class CountUp : public platform::Component {
  public:
    platform::Ref<platform::Text> Source;
    // Seconds the count takes.
    float Duration = 0.8f;
    // What is on screen now (the source's text once the count is done).
    std::string Shown() const;
    void LateUpdate() override;

  private:
    std::string seen_;
    long long target_ = 0;
    std::string suffix_;
    float elapsed_ = 0;
    bool counting_ = false;
};

// Five stars lit by a rating from 0 to 5, to the half star below it (1.8 shows one and a half).
class RatingStars : public platform::Component {
  public:
    static RatingStars* Build(platform::GameObject* parent, const DronData::DronData* data);
    std::vector<platform::Ref<platform::Toggle>> Stars;
    // Lights the stars for a rating.
    void Show(float rating);
    void Update() override;

  private:
    const DronData::DronData* data_ = nullptr;
    platform::Ref<platform::Component> dataRef_;
    float shown_ = -1;
};

// The localized name ("model_" + the mark's name) of the model the stand shows.
class ModelName : public platform::Component {
  public:
    platform::Ref<Dron::DroneModelSelector> Selector;
    std::vector<std::string> Marks;
    platform::Ref<platform::Text> Label;
    // Box (the label's plate) is kept between the two model buttons, above them.
    platform::Ref<platform::RectTransform> Box, Previous, Next;
    void LateUpdate() override;

  private:
    int shown_ = -1;
};

// Hides its object (through its canvas group) while the question or the finish panel is up, so
// nothing is drawn over them: the mission line (whose queue runs on underneath) and the arrow.
class QuietUnderPanels : public platform::Component {
  public:
    platform::Ref<Dron::AskPanel> Ask;
    platform::Ref<Dron::FinishPanel> Finish;
    void Update() override;
};

}  // namespace content
