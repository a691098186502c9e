#pragma once
// Places passenger groups at the city's free spawn points on a timer and runs the pick-up and
// delivery cycle: near a group → asked → on board → delivered.
#include <optional>
#include <vector>

#include "game/core/Modes.h"
#include "game/drone/DronEvents.h"
#include "game/passengers/BoardedPassenger.h"
#include "game/passengers/IPassengersController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dron {

class SpawnPoint;

class PassengersController : public platform::Component, public IPassengersController {
  public:
    // The most groups that wait at once.
    static constexpr int MaxPassengers = 10;
    // Spawn points the tutorial ride starts and ends at (0-based in EmptyPlaces).
    static constexpr int TutorialStart = 26;
    static constexpr int TutorialEnd = 25;

    // Takes the pool, the drone's rating and capacity, frees every spawn point and makes the
    // figures.
    void Init(IPassengersPool* pool, ContentManager* cm) override;
    // First activation of the launch: spawning starts with one group at once.
    void SetActive();
    // Advances the spawn timer while play runs and fewer than MaxPassengers wait.
    void Update() override;

    int TotalAwait() const override { return totalAwait; }
    // Negative counts read as 0.
    void TotalAwait(int value) { totalAwait = value < 0 ? 0 : value; }
    bool InTransit() const override { return inTransit; }
    void InTransit(bool value) { inTransit = value; }
    platform::TimeSpan TimeToNew() const override;
    void SpawnPassenger(int passCount) override;
    // Interval between timed spawns at this rating: (6 − rating) × TimeToAppear + 10 s.
    void ChangeAppearTime(float rating);
    // The group being asked about or carried; null otherwise.
    IPassenger* CurrentPassenger() const { return currentPassenger; }
    // The player's answer near a group: true takes them on board, false leaves them waiting.
    void PassengerCallback(bool hasTake);

    void HandleGameModeChange(const void* sender, const ChangeGameModeArgs& e);
    void HandleStatsChange(const void* sender, const DronData::DronStatsChangedArgs& e);
    void HandlePoolReady(const void* sender, const PassPoolReadyArgs& e);
    void HandlePoolFailed(const void* sender, const PassPoolFailedArgs& e);
    void HandlePointEnter(const void* sender, const PointEnterdArgs& e);

    // Base interval in seconds, scaled by the rating.
    float TimeToAppear = 20;
    // Every spawn point of the city, set on the scene (the tutorial needs at least 27).
    std::vector<platform::Ref<SpawnPoint>> SpawnPlaces;
    // Points without a waiting group, in list order.
    std::vector<SpawnPoint*> EmptyPlaces;
    IPassengersPool* PassPool = nullptr;
    platform::Ref<ContentManager> CM;
    // The point whose group is being asked about; null otherwise.
    SpawnPoint* Point = nullptr;
    // The spawn timer may run (play is announced).
    bool IsReady = false;
    // The first activation has happened.
    bool IsActive = false;
    // Seconds since the last timed spawn, and the current interval.
    float timePassed = 0;
    float timeToAppear = 0;
    // The drone's capacity level: the largest group it may be offered.
    int dronCapacity = 1;

  private:
    // Picks the start point (taken out of EmptyPlaces) and the destination; false when there
    // is no such pair.
    bool ChoosePoints(SpawnPoint*& start, SpawnPoint*& destination);
    // Waiting points switched on, every other point off.
    void ShowWaitingPoints();

    int totalAwait = 0;
    bool inTransit = false;
    // The waiting figure while asked about, the boarded record while carried.
    IPassenger* currentPassenger = nullptr;
    std::optional<BoardedPassenger> boarded;
};

}  // namespace Dron
