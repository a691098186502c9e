/*
 * Runs one ride after another: a timer places groups from the pool at free points, entering a
 * waiting point asks the player, and a yes starts a ride that the next reported entry ends. Init
 * has to come first, as it fills EmptyPlaces and starts the pool. Point holds the open question,
 * and currentPassenger the group it concerns or the one on board. inTransit decides whether
 * HandlePointEnter reads an entry as an arrival or as a meeting.
 */
#include "game/passengers/PassengersController.h"

#include <string>

#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/passengers/IPassengersPool.h"
#include "game/passengers/SpawnPoint.h"
#include "platform/base/Random.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "sdk/analytics/EventManager.h"

namespace Dron {

void PassengersController::Init(IPassengersPool* pool, ContentManager* cm) {
    PassPool = pool;
    CM = cm;
    DronData::IDronData* data = cm ? cm->IDronData() : nullptr;
    std::optional<DronData::DronStatsChangedArgs> stats;
    if (data) stats = data->IStats().GetStats();
    // Without stats the rating counts as 1, which gives (6 − 1) × 20 + 10 = 110 s at the default
    // base, and dronCapacity keeps its value.
    ChangeAppearTime(stats ? stats->StarRating() : 1.0f);

    EmptyPlaces.clear();
    for (auto& p : SpawnPlaces)
        if (p) EmptyPlaces.push_back(p.get());

    if (cm) cm->OnChangeGameMode.Subscribe(this, &PassengersController::HandleGameModeChange);
    if (data)
        data->IStats().OnDronStatsChanged().Subscribe(this,
                                                      &PassengersController::HandleStatsChange);
    // The pool reports through these events, so they are subscribed before pool->Init() below; a
    // report raised inside that call would otherwise be lost.
    if (pool) {
        pool->OnPassPoolReady.Subscribe(this, &PassengersController::HandlePoolReady);
        pool->OnPassPoolFailed.Subscribe(this, &PassengersController::HandlePoolFailed);
    }
    if (stats) dronCapacity = stats->Capacity();
    if (pool) pool->Init();
}

// A higher rating shortens the wait: at the default base, rating 5 gives 30 s. Time already
// counted is kept, so a shortened interval can fall due at the next Update.
void PassengersController::ChangeAppearTime(float rating) {
    timeToAppear = (6 - rating) * TimeToAppear + 10;
}

platform::TimeSpan PassengersController::TimeToNew() const {
    return platform::TimeSpan::FromSeconds(timeToAppear - timePassed);
}

void PassengersController::HandleGameModeChange(const void*, const ChangeGameModeArgs& e) {
    IsReady = IsMode<ModeGame>(e.GameMode());
}

void PassengersController::HandleStatsChange(const void*, const DronData::DronStatsChangedArgs& e) {
    ChangeAppearTime(e.StarRating());
    dronCapacity = e.Capacity();
}

void PassengersController::HandlePoolReady(const void*, const PassPoolReadyArgs&) {
    platform::Debug::Log("Passenger pool is ready!");
    for (auto& p : SpawnPlaces)
        if (p) p->OnPointColliderEnter.Subscribe(this, &PassengersController::HandlePointEnter);
}

void PassengersController::HandlePoolFailed(const void*, const PassPoolFailedArgs& e) {
    platform::Debug::Log("Passenger pool error: " + e.Error());
}

void PassengersController::Update() {
    // While held, the timer keeps its value and later resumes from there; ten waiting groups hold
    // it, as 10 > 9.
    if (!IsReady || totalAwait > MaxPassengers - 1) return;
    timePassed += platform::Time::deltaTime();
    if (timePassed > timeToAppear) {
        // Restarts even if the spawn below finds no figure or no pair of points; the next try then
        // comes a full interval later.
        timePassed = 0;
        SpawnPassenger(dronCapacity);
    }
}

void PassengersController::SetActive() {
    if (IsActive) return;
    IsReady = true;
    IsActive = true;
    SpawnPassenger(dronCapacity);
    if (ContentManager::IsFirstRun()) ContentManager::IsFirstRun(false);
}

bool PassengersController::ChoosePoints(SpawnPoint*& start, SpawnPoint*& destination) {
    start = destination = nullptr;
    if (!ContentManager::IsTutorialDone()) {
        // The first ride always runs between the same two points of the city.
        if (static_cast<int>(EmptyPlaces.size()) <= TutorialStart) {
            platform::Debug::LogError("The tutorial ride needs at least " +
                                      std::to_string(TutorialStart + 1) + " free spawn places");
            return false;
        }
        start = EmptyPlaces[TutorialStart];
        // Index 25 lies before 26, so this removal does not shift the destination.
        EmptyPlaces.erase(EmptyPlaces.begin() + TutorialStart);
        destination = EmptyPlaces[TutorialEnd];
        return true;
    }
    if (EmptyPlaces.empty()) {
        platform::Debug::Log("No Empty Places");
        return false;
    }
    int i = platform::Random::Range(0, static_cast<int>(EmptyPlaces.size()));
    start = EmptyPlaces[i];
    // The start leaves the list before the destination is drawn, so the draw cannot land on the
    // same entry. The destination stays listed and may receive a group of its own.
    EmptyPlaces.erase(EmptyPlaces.begin() + i);
    if (EmptyPlaces.empty()) {
        platform::Debug::Log("No Empty Places");
        // A lone free point has no partner; putting it back leaves the list as it was.
        EmptyPlaces.push_back(start);
        start = nullptr;
        return false;
    }
    destination = EmptyPlaces[platform::Random::Range(0, static_cast<int>(EmptyPlaces.size()))];
    return true;
}

void PassengersController::SpawnPassenger(int passCount) {
    if (!PassPool) return;
    IPassenger* group = PassPool->GetPassenger(passCount, true);
    if (!group) return;
    SpawnPoint* p1 = nullptr;
    SpawnPoint* destination = nullptr;
    if (!ChoosePoints(p1, destination)) {
        // The group was fetched before the points were chosen, so without a pair it has to go back
        // or the pool would lose a figure.
        PassPool->PutPassenger(group);
        return;
    }

    // Formed in 32-bit floats, size × 0.7 first, then × distance, and truncated.
    float distance = glm::distance(p1->Place().position(), destination->Place().position());
    // Three persons over 105 units: 3 × 0.7 × 105 = 220.5, so the fare is 220.
    float sized = static_cast<float>(group->PersonCount()) * 0.7f;
    float fare = sized * distance;
    group->TransitPayment(static_cast<int>(fare));

    p1->SpawnPassenger(group, destination);

    // If the group appears where the current one is heading, that point's trigger and pointer are
    // left alone: switching the trigger off in transit would keep the ride from ending. Any other
    // point filled during a ride stays off until ShowWaitingPoints.
    SpawnPoint* rideEnd = currentPassenger ? currentPassenger->DestinationPoint() : nullptr;
    if (!rideEnd || rideEnd->ID() != p1->ID()) {
        p1->SetVerificationActive(!inTransit);
        p1->SetPointerActive(!inTransit, false);
    }
    TotalAwait(totalAwait + 1);
    OnPassengerSpawn.Invoke(this, PassengerSpawnArgs(group, inTransit));
}

void PassengersController::ShowWaitingPoints() {
    for (auto& p : SpawnPlaces) {
        if (!p) continue;
        bool waiting = p->HasPassenger();
        p->SetVerificationActive(waiting);
        p->SetPointerActive(waiting, false);
    }
}

void PassengersController::HandlePointEnter(const void*, const PointEnterdArgs& e) {
    // The point is not compared with the destination: PassengerCallback and SpawnPassenger keep
    // the other triggers off during a ride.
    if (inTransit) {
        if (!currentPassenger) {
            inTransit = false;
            return;
        }
        inTransit = false;
        ShowWaitingPoints();
        OnPassengerDelivered.Invoke(this, PassengerDeliveredArgs(currentPassenger));
        if (!ContentManager::IsTutorialDone()) {
            ContentManager::IsTutorialDone(true);
            Tallivo::EventManager::LogEvent("Tutorial.Comleted");
        }
        Tallivo::EventManager::LogEvent(
            "Passenger.Delivered",
            Tallivo::EventData{{"personCount", std::to_string(currentPassenger->PersonCount())}});
        // Released last, since the event and the analytics record above still read the boarded
        // copy.
        currentPassenger = nullptr;
        boarded.reset();
        return;
    }
    // One question at a time: a second point entered while the first is being asked about
    // would answer for a group whose fare was never shown.
    if (Point || !e.spawnPoint || !e.spawnPoint->HasPassenger()) return;
    // Point and currentPassenger are set before the event, because a listener may answer inside it
    // and PassengerCallback ignores answers while Point is null.
    Point = e.spawnPoint;
    Point->SetPointerActive(false, false);
    currentPassenger = Point->WaitPassenger();
    OnNearPassenger.Invoke(
        this, NearPassengerArgs(currentPassenger, [this](bool take) { PassengerCallback(take); }));
}

void PassengersController::PassengerCallback(bool hasTake) {
    if (!Point) return;
    if (hasTake && currentPassenger) {
        inTransit = true;
        // The figure goes back to the pool below and may serve a new spawn during the ride.
        boarded.emplace(*currentPassenger);
        currentPassenger = &*boarded;
        SpawnPoint* destination = boarded->DestinationPoint();
        for (auto& p : SpawnPlaces) {
            if (!p || (destination && p->ID() == destination->ID())) continue;
            p->SetVerificationActive(false);
            p->SetPointerActive(false, false);
        }
        if (destination) {
            destination->SetVerificationActive(true);
            destination->SetPointerActive(true, true);
        }
        TotalAwait(totalAwait - 1);
        OnPassengerTaken.Invoke(this, PassengerTakenArgs(currentPassenger));
        if (IPassenger* figure = Point->TakePassenger(); figure && PassPool)
            PassPool->PutPassenger(figure);
        // Listed as free only after TakePassenger has emptied it, as a point ignores a new group
        // while one waits.
        EmptyPlaces.push_back(Point);
    } else {
        // A refused group keeps waiting, so totalAwait is unchanged and its point stays out of
        // EmptyPlaces.
        currentPassenger = nullptr;
        inTransit = false;
        Point->SetPointerActive(true, false);
    }
    Point = nullptr;
}

}  // namespace Dron
