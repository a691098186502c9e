/*
 * Feeds one message line and two modal panels from passenger events. Spawn and boarding events put
 * texts in NotifyPool, and Update starts the front one whenever IsMessage is clear. From there
 * tween callbacks carry it through fade-in, hold and fade-out, and the last one removes it and
 * clears IsMessage. Leaving play mode therefore stops new messages from starting, while one
 * already on the line runs to its end. Nearby and delivery events bypass the queue: they raise the
 * modal notice and open a panel, whose close callback lowers it.
 */
#include "game/missions/MissionController.h"

#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/missions/AskPanel.h"
#include "game/missions/FinishPanel.h"
#include "game/passengers/IPassengersController.h"
#include "localization/Localization.h"
#include "platform/base/Random.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

namespace Dron {

void MissionController::Init(ContentManager* cm) {
    CM = cm;
    PassengerController = cm ? cm->PassController() : nullptr;
    if (PassengerController) {
        PassengerController->OnPassengerSpawn.Subscribe(this,
                                                        &MissionController::HandlePassengerSpawn);
        PassengerController->OnNearPassenger.Subscribe(this,
                                                       &MissionController::HandleNearPassenger);
        PassengerController->OnPassengerTaken.Subscribe(this,
                                                        &MissionController::HandlePassengerTaken);
        PassengerController->OnPassengerDelivered.Subscribe(
            this, &MissionController::HandlePassengerDelivered);
    }
    SndNotify = Template::Sound::Get("Notify");
    Hints = {Localization::GetText("hints_1"), Localization::GetText("hints_2"),
             Localization::GetText("hints_3"), Localization::GetText("hints_4")};
    // Set last, because Update does nothing until this is true.
    IsInited = true;
}

void MissionController::RaiseModal(bool show) {
    OnModal.Invoke(this, ModalShowArgs(show));
}

void MissionController::HandlePassengerSpawn(const void*, const PassengerSpawnArgs&) {
    PostMessage(Localization::GetText("await_passenger"));
}

void MissionController::HandlePassengerTaken(const void*, const PassengerTakenArgs&) {
    PostMessage(Localization::GetText("transport_passenger"));
}

void MissionController::HandleNearPassenger(const void*, const NearPassengerArgs& e) {
    // Without a panel nobody could answer, and a modal notice would hold play forever.
    if (!Ask) {
        platform::Debug::LogError("MissionController has no question panel");
        return;
    }
    RaiseModal(true);
    Ask->ShowAsk(e.passenger, e.callback, [this] { AskClosed(); });
}

void MissionController::HandlePassengerDelivered(const void*, const PassengerDeliveredArgs& e) {
    if (!Finish) {
        platform::Debug::LogError("MissionController has no finish panel");
        return;
    }
    RaiseModal(true);
    Finish->ShowFinish(CM ? CM->IDronData() : nullptr, e.passenger, [this] { FinishClosed(); });
}

// AskPanel::CloseAsk calls this before it passes the answer on, so the modal notice is already
// withdrawn when the group's callback runs.
void MissionController::AskClosed() {
    RaiseModal(false);
}

void MissionController::FinishClosed() {
    RaiseModal(false);
    CheckAwaitingPassengers();
}

void MissionController::CheckAwaitingPassengers() {
    // A group still waiting is enough, so deliveries never pile up extra groups here.
    if (!PassengerController || PassengerController->TotalAwait() > 0) return;
    DronData::IDronData* data = CM ? CM->IDronData() : nullptr;
    // Without drone data the request falls back to a single person.
    int capacity = data ? data->IStats().GetStats().Capacity() : 1;
    PassengerController->SpawnPassenger(capacity);
}

void MissionController::Update() {
    // The current mode, not the announced one: a modal panel leaves it at play, so messages
    // and hints keep running under the panels.
    if (!IsInited || !CM || !IsMode<ModeGame>(CM->GameMode())) return;
    // The countdown only runs while the queue is empty and keeps its value meanwhile: with 12
    // seconds left when a message arrives, it resumes from 12 once the line is free.
    if (NotifyPool.empty()) {
        // Unscaled, like the line's fades: a popup may hold game time still.
        timer -= platform::Time::unscaledDeltaTime();
        if (timer < 0) {
            timer = deltaTime;
            // About half of the countdowns end without a hint; the timer has restarted either way.
            if (platform::Random::value() > 0.5f && !Hints.empty())
                PostMessage(Hints[platform::Random::Range(0, static_cast<int>(Hints.size()))]);
        }
    } else if (!IsMessage) {
        ProcessMessage(NotifyPool.front());
    }
}

void MissionController::PostMessage(const std::string& message) {
    NotifyPool.push_back(message);
}

void MissionController::SetLineAlpha(float alpha) {
    if (!MissionText) return;
    platform::Color c = lineColor;
    c.a = alpha;
    MissionText->color(c);
}

void MissionController::ProcessMessage(const std::string& message) {
    IsMessage = true;
    if (MissionText) {
        MissionText->text(message);
        // Remembers the text's colour for the fades; SetLineAlpha replaces its alpha, so the zero
        // left by an earlier fade-out does no harm.
        lineColor = MissionText->color();
    }
    if (SndNotify) SndNotify->PlayOneShot();
    platform::Tween::To(0.0f, 1.0f, FadeTime, [this](float a) { SetLineAlpha(a); })
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([this] {
            // The shown message is still in the queue, so a size of 1 means nothing else waits:
            // 0.3 + 5 + 0.3 = 5.6 seconds in all, against 3.6 with others waiting. The choice is
            // made once, when the fade-in ends; later posts don't shorten the hold.
            float hold = NotifyPool.size() < 2 ? HoldTime : BusyHoldTime;
            platform::Tween::DelayedCall(
                hold, [this] { HideMessage(); }, true)
                .SetTarget(this);
        });
}

void MissionController::HideMessage() {
    platform::Tween::To(1.0f, 0.0f, FadeTime, [this](float a) { SetLineAlpha(a); })
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([this] {
            // Removed before IsMessage is cleared, so the next Update finds a new front and not
            // the same message again.
            if (!NotifyPool.empty()) NotifyPool.erase(NotifyPool.begin());
            IsMessage = false;
        });
}

void MissionController::OnDestroy() {
    // Matches the SetTarget(this) calls above: their callbacks use this object, so none may fire
    // after it is gone.
    platform::Tween::Kill(this);
}

}  // namespace Dron
