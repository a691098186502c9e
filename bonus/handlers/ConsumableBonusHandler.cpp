/*
 * Turns a single service time into a running clock and pays the bonus by it. Start obtains the
 * time directly or through onSendDate, and SetTime ties it to the real-time counter and begins
 * checking. Check compares that clock with the item's saved release date.
 */
#include "bonus/handlers/ConsumableBonusHandler.h"

#include <algorithm>

#include "bonus/time/DateTimeUTCRequestManager.h"
#include "bonus/time/ElapsedTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace GameDev::DailyBonusManager {

void ConsumableBonusHandler::Start() {
    if (DateTimeUTCRequestManager::IsLoadedConfig && DateTimeUTCRequestManager::instance) {
        SetTime(DateTimeUTCRequestManager::ServiceNow());
        return;
    }
    platform::Ref<ConsumableBonusHandler> self(this);
    sendDateToken_ =
        DateTimeUTCRequestManager::onSendDate.Subscribe([self](const platform::DateTime& time) {
            if (self) self->SetTime(time);
        });
}

void ConsumableBonusHandler::OnDestroy() {
    // A zero token means Start never subscribed, as when the time was already loaded.
    if (sendDateToken_) DateTimeUTCRequestManager::onSendDate.Unsubscribe(sendDateToken_);
    sendDateToken_ = 0;
}

void ConsumableBonusHandler::SetTime(const platform::DateTime& time) {
    currentDateTime = time;
    // Now works from the double; a float near 100,000 seconds can only step by about 0.008 s.
    startTimeExact_ = RealSecondsNow();
    startTime = static_cast<float>(startTimeExact_);
    hasTime_ = true;
    if (requestHandleType == RequestHandleType::Dynamic) {
        // A second answer would otherwise leave two loops checking the same bonus.
        StopCoroutine(loop_);
        loop_ = StartCoroutine(CheckLoop());
    } else {
        Check();
    }
}

platform::DateTime ConsumableBonusHandler::Now() const {
    return AdvancedByRealTime(currentDateTime, startTimeExact_);
}

bool ConsumableBonusHandler::Check() {
    if (!consumableBonus) return false;
    const platform::DateTime now = Now();
    const platform::DateTime release = consumableBonus->ReleaseDate();
    consumableBonus->remainingTime = release - now;
    consumableBonus->TimeCheck();
    if (now < release) return false;
    // The next period counts from now, not from the missed release, so skipped periods are not
    // paid. With a one-day period, a release due Monday 10:00 and first checked Thursday 15:00
    // pays once and moves to Friday 15:00. Moving the date before Deliver also keeps a check made
    // by a delivery listener from paying again.
    consumableBonus->AddTime(now);
    // The views show the new period at once rather than the overdue time until the next check.
    consumableBonus->remainingTime = consumableBonus->ReleaseDate() - now;
    consumableBonus->TimeCheck();
    if (consumableBonus->reward) consumableBonus->reward->Deliver();
    return true;
}

platform::Routine ConsumableBonusHandler::CheckLoop() {
    while (gameObject().activeInHierarchy()) {
        Check();
        if (!consumableBonus) co_return;
        // Waiting a whole period after a check made before the release would pay late; so the
        // wait ends at the release at the latest.
        double wait = consumableBonus->Duration().DurationAsTimeSpan().TotalSeconds();
        // After a payment this is already the new period. With a 3600 s period and 600 s left the
        // wait is 600 s, or 1 s if checkInterval is 1.
        const double left = consumableBonus->remainingTime.TotalSeconds();
        if (left > 0) wait = std::min(wait, left);
        if (checkInterval > 0) wait = std::min(wait, static_cast<double>(checkInterval));
        co_await platform::WaitForSecondsRealtime{static_cast<float>(std::max(wait, 0.0))};
    }
}

}  // namespace GameDev::DailyBonusManager
