#pragma once
// Grants a dated bonus once its release date has arrived on server time. While enabled it
// checks every DELAY seconds, when the world clock answers and when the date changes; the grant
// waits for the world clock, so the device's clock can never bring it forward.
#include <memory>

#include "bonus/items/DatedBonusItem.h"
#include "platform/base/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace GameDev::DailyBonusManager {

class DatedBonusHandler : public platform::Component {
  public:
    // Seconds of real time between two checks.
    static constexpr float DELAY = 1;

    // Takes the device's UTC time as the time until the service answers.
    void Awake() override;
    // Listens to the world clock and the bonus's date, takes the service time when it is
    // already loaded, and starts the check loop.
    void OnEnable() override;
    // Drops the listeners and stops the loop.
    void OnDisable() override;

    // Takes time as now and checks.
    void SetTime(const platform::DateTime& time);
    // currentDateTime advanced by the real time since it was taken.
    platform::DateTime Now() const;
    // Refreshes the remaining time and grants when due; true when it granted.
    bool Check();

    std::shared_ptr<DatedBonusItem> datedBonus;
    platform::DateTime currentDateTime;
    float startTime = 0;

  private:
    // Takes time as the handler's moment, at the real time now.
    void Take(const platform::DateTime& time);
    platform::Routine CheckLoop();
    void StopLoop();

    platform::EventToken sendDateToken_ = 0, changeToken_ = 0;
    std::shared_ptr<DatedBonusItem> listened_;
    platform::RoutineHandle loop_;
    double startTimeExact_ = 0;
    bool checking_ = false;
};

}  // namespace GameDev::DailyBonusManager
