#pragma once
// The drone models: their marks, the mark carried by each model object, the model chosen for
// this process, and the data asset that describes a model's base values.
#include <optional>
#include <string>

#include "platform/base/ClassState.h"
#include "platform/core/Component.h"

namespace Dron {

enum class DroneMark { Default = 0, MarkII = 1, MarkII_orvik = 2, MarkII_taxi = 3, Lambogrini = 4 };

// The mark's name as written in the model data and the state line ("MarkII").
std::string DroneMarkName(DroneMark mark);
// The mark of that name, or none for any other text.
std::optional<DroneMark> DroneMarkFromName(const std::string& name);

// Says which model an object shows.
class DroneId : public platform::Component {
  public:
    DroneMark Mark() const { return mark; }
    void Mark(DroneMark value) { mark = value; }
    DroneMark mark = DroneMark::Default;
};

// The model chosen in the garage, for the current process only (never saved).
class CurrentDronParam {
  public:
    static inline DroneMark Mark = DroneMark::Default;

  private:
    // The choice lives in this header, so it registers its reset wherever the header is used.
    static inline const bool registered_ =
        platform::ClassState::Register("CurrentDronParam", [] { Mark = DroneMark::Default; });
};

// A model's base values; kept with the model data, the game flow does not read them.
class BaseDronParam {
  public:
    DroneMark Mark() const { return mark; }
    int Velocity() const { return velocity; }
    int Capasity() const { return capasity; }
    int Comfort() const { return comfort; }
    DroneMark mark = DroneMark::Default;
    int velocity = 1;
    int capasity = 1;
    int comfort = 1;
};

}  // namespace Dron
