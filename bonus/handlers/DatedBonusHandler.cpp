/*
 * Runs a countdown to one fixed date and grants the bonus once. Its time starts from the device
 * and is replaced by the service's; ticks of the loop, time answers and date changes all lead to
 * Check. Once the bonus is granted, Check ends the loop by clearing checking_.
 */
#include "bonus/handlers/DatedBonusHandler.h"

#include "bonus/time/DateTimeUTCRequestManager.h"
#include "bonus/time/ElapsedTime.h"
#include "platform/core/Ref.h"

namespace GameDev::DailyBonusManager {

void DatedBonusHandler::Awake() {
    Take(platform::DateTime::UtcNow());
}

void DatedBonusHandler::Take(const platform::DateTime& time) {
    currentDateTime = time;
    startTimeExact_ = RealSecondsNow();
    startTime = static_cast<float>(startTimeExact_);
}

void DatedBonusHandler::OnEnable() {
    platform::Ref<DatedBonusHandler> self(this);
    sendDateToken_ =
        DateTimeUTCRequestManager::onSendDate.Subscribe([self](const platform::DateTime& time) {
            if (self) self->SetTime(time);
        });
    // Remembers the item actually subscribed to, so OnDisable unsubscribes from that one even if
    // datedBonus has been replaced since.
    listened_ = datedBonus;
    if (listened_)
        changeToken_ = listened_->onChangeReleaseDate.Subscribe([self] {
            if (self) self->Check();
        });
    // Covers an answer that came before this subscription and would not reach the listener.
    if (DateTimeUTCRequestManager::IsLoadedConfig && DateTimeUTCRequestManager::instance)
        Take(DateTimeUTCRequestManager::ServiceNow());
    // Has to be set before the coroutine starts, since the loop tests it first.
    checking_ = true;
    loop_ = StartCoroutine(CheckLoop());
}

void DatedBonusHandler::OnDisable() {
    DateTimeUTCRequestManager::onSendDate.Unsubscribe(sendDateToken_);
    if (listened_) listened_->onChangeReleaseDate.Unsubscribe(changeToken_);
    sendDateToken_ = changeToken_ = 0;
    listened_.reset();
    StopLoop();
    StopCoroutine(loop_);
}

void DatedBonusHandler::SetTime(const platform::DateTime& time) {
    Take(time);
    Check();
}

platform::DateTime DatedBonusHandler::Now() const {
    return AdvancedByRealTime(currentDateTime, startTimeExact_);
}

bool DatedBonusHandler::Check() {
    if (!datedBonus) return false;
    // A grant is recorded, so a later launch (or a second handler) never pays it again.
    if (datedBonus->Granted()) {
        // A granted bonus shows zero time left rather than an ever more negative one.
        datedBonus->remainingTime = {};
        datedBonus->TimeCheck();
        StopLoop();
        return false;
    }
    const platform::DateTime now = Now();
    const platform::DateTime release = datedBonus->ReleaseDate();
    datedBonus->remainingTime = release - now;
    datedBonus->TimeCheck();
    // The countdown above is refreshed even on device time; only the grant waits for the service.
    if (now < release || !DateTimeUTCRequestManager::IsLoadedConfig) return false;
    // Recorded before delivery, so a check triggered by a delivery listener finds the bonus
    // granted and does not pay twice.
    datedBonus->MarkGranted();
    if (datedBonus->reward) datedBonus->reward->Deliver();
    StopLoop();
    return true;
}

void DatedBonusHandler::StopLoop() {
    // Also called from inside the loop's own check: the loop ends itself at its next turn.
    checking_ = false;
}

platform::Routine DatedBonusHandler::CheckLoop() {
    while (checking_) {
        Check();
        // Check may have just ended the loop; leaving here avoids one more wait.
        if (!checking_) co_return;
        co_await platform::WaitForSecondsRealtime{DELAY};
    }
}

}  // namespace GameDev::DailyBonusManager
