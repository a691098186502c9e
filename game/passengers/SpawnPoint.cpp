/*
 * Turns trigger entries into events, at most one per cool-down, and holds the waiting group, while
 * the controller decides when trigger and indicator are on.
 */
#include "game/passengers/SpawnPoint.h"

#include "game/passengers/IPassenger.h"
#include "platform/core/Time.h"

namespace Dron {

void SpawnPoint::Start() {
    if (!SelfTransform) SelfTransform = &transform();
    // A group may have been placed before Start runs, and its point must then stay as the
    // controller set it.
    if (!HasPassenger()) {
        SetVerificationActive(false);
        SetPointerActive(false, false);
    }
}

void SpawnPoint::Update() {
    // After an entry CoolTime climbs from 0; once it is at 0.3 or more, the next Update sets 0.35,
    // which passes the strict comparison in OnTriggerEnter however long the point waits.
    if (CoolTime < CoolDown)
        CoolTime += platform::Time::deltaTime();
    else
        CoolTime = 0.35f;
}

void SpawnPoint::OnTriggerEnter(platform::Collider& other) {
    if (CoolTime <= CoolDown) return;
    CoolTime = 0;
    OnPointColliderEnter.Invoke(this, PointEnterdArgs(&other, this));
}

void SpawnPoint::SpawnPassenger(IPassenger* passenger, SpawnPoint* destination) {
    if (HasPassenger() || !passenger) return;
    waitPassenger = passenger;
    passenger->Init(&Place(), destination);
}

IPassenger* SpawnPoint::TakePassenger() {
    IPassenger* p = waitPassenger;
    waitPassenger = nullptr;
    return p;
}

void SpawnPoint::SetVerificationActive(bool active) {
    if (VerificationCollider) VerificationCollider->enabled(active);
}

void SpawnPoint::SetPointerActive(bool active, bool isDestination) {
    if (!Indicator) return;
    if (!active) {
        Indicator->Stop(true);
        return;
    }
    Indicator->startColor(platform::Color(isDestination ? DestinationColor : WaitingColor));
    Indicator->Play(true);
}

platform::Transform& SpawnPoint::Place() const {
    return SelfTransform ? *SelfTransform : transform();
}

}  // namespace Dron
