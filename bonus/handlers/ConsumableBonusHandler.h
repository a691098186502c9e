#pragma once
// Pays a periodic bonus on server time: it starts once the world clock has answered (at once
// when it already has) and then checks, paying the reward whenever the release date has passed
// and scheduling the next release one period after that check.
#include <memory>

#include "bonus/items/ConsumableBonusItem.h"
#include "platform/base/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace GameDev::DailyBonusManager {

// Static: one check when the time arrives. Dynamic: a check loop while the object is active.
enum class RequestHandleType { Static = 0, Dynamic = 1 };

class ConsumableBonusHandler : public platform::Component {
  public:
    // Takes the service time when it is loaded, else waits for the world clock's answer.
    void Start() override;
    void OnDestroy() override;

    // Takes time as now: the static kind checks once, the dynamic kind (re)starts its loop.
    void SetTime(const platform::DateTime& time);
    // currentDateTime advanced by the real time since it was taken.
    platform::DateTime Now() const;
    // Refreshes the remaining time and pays when due; true when it paid.
    bool Check();
    // True once a time has been taken (the world clock answered).
    bool HasTime() const { return hasTime_; }

    std::shared_ptr<ConsumableBonusItem> consumableBonus;
    platform::DateTime currentDateTime;
    // Real seconds since the start when currentDateTime was taken.
    float startTime = 0;
    RequestHandleType requestHandleType = RequestHandleType::Dynamic;
    // Scene: the loop checks at least this often (real seconds), so views of the remaining
    // time count down; 0 checks only when the bonus falls due.
    float checkInterval = 0;

  private:
    platform::Routine CheckLoop();

    platform::EventToken sendDateToken_ = 0;
    platform::RoutineHandle loop_;
    double startTimeExact_ = 0;
    bool hasTime_ = false;
};

}  // namespace GameDev::DailyBonusManager
