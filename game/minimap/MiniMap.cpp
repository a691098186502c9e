#include "game/minimap/MiniMap.h"

#include <algorithm>

#include "game/core/ContentManager.h"
#include "game/passengers/IPassenger.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/SpawnPoint.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Dron {

namespace {

void SetColor(const PlaceData& pd, platform::Color32 c) {
    if (auto* image = pd.PlaceImage()) image->color = platform::Color(c);
}

void Hide(const PlaceData& pd) {
    if (auto* go = pd.PlaceGO()) go->SetActive(false);
}

}  // namespace

// A map whose scene gave no marker template still tracks its targets, without drawing them.
platform::GameObject* MiniMap::NewMarker() {
    if (!MapPassenger.valid()) return nullptr;
    platform::GameObject* go = MapPassenger.Instantiate(Pool);
    if (go) go->SetActive(false);
    return go;
}

void MiniMap::Init(ContentManager* cm) {
    CM = cm;
    // A second call must not leave the first call's handlers or markers behind.
    Unsubscribe();
    if (!SelfData) {
        SelfData = std::make_shared<PlaceData>(MapSelf.get(), PlaceData::SelfId);
        TargetData = std::make_shared<PlaceData>(MapDestination.get(), PlaceData::DestinationId);
        PoolList.reserve(PoolSize);
        for (int i = 0; i < PoolSize; ++i) {
            PoolList.push_back(std::make_shared<PlaceData>(NewMarker(), PlaceData::IdleId));
        }
    }
    if (cm) {
        cm->OnChangeGameMode.Subscribe(this, &MiniMap::HandleGameModeChange);
        subscribedCM = cm;
        if (PassengersController* pc = cm->passController.get()) {
            pc->OnPassengerSpawn.Subscribe(this, &MiniMap::HandlePassengerSpawn);
            pc->OnPassengerTaken.Subscribe(this, &MiniMap::HandlePassengerTaken);
            pc->OnPassengerDelivered.Subscribe(this, &MiniMap::HandlePassengerDelivered);
            subscribedPassengers = pc;
        }
    }
    SetActiveTracking(true);
}

void MiniMap::OnDestroy() {
    Unsubscribe();
}

void MiniMap::Unsubscribe() {
    if (ContentManager* cm = subscribedCM.get())
        cm->OnChangeGameMode.Unsubscribe(this, &MiniMap::HandleGameModeChange);
    if (PassengersController* pc = subscribedPassengers.get()) {
        pc->OnPassengerSpawn.Unsubscribe(this, &MiniMap::HandlePassengerSpawn);
        pc->OnPassengerTaken.Unsubscribe(this, &MiniMap::HandlePassengerTaken);
        pc->OnPassengerDelivered.Unsubscribe(this, &MiniMap::HandlePassengerDelivered);
    }
    subscribedCM.reset();
    subscribedPassengers.reset();
}

PlaceDataPtr MiniMap::GetPoint() {
    if (PoolList.empty()) {
        return std::make_shared<PlaceData>(NewMarker(), PlaceData::IdleId);
    }
    PlaceDataPtr pd = PoolList.front();
    PoolList.erase(PoolList.begin());
    return pd;
}

void MiniMap::PutPoint(const PlaceDataPtr& pd) {
    if (pd) PoolList.push_back(pd);
}

void MiniMap::HandlePassengerSpawn(const void*, const PassengerSpawnArgs& e) {
    IPassenger* passenger = e.Passenger();
    if (!passenger) return;
    PlaceDataPtr pd = GetPoint();
    pd->ID(passenger->ID());
    pd->GOTransform(passenger->PassTransform());
    if (e.InTransit()) SetColor(*pd, DimmedColor);
    pd->NeedPing(true);
    PassengersList.push_back(pd);
}

void MiniMap::HandlePassengerTaken(const void*, const PassengerTakenArgs& e) {
    IPassenger* passenger = e.Passenger();
    auto it = passenger ? std::find_if(PassengersList.begin(), PassengersList.end(),
                                       [id = passenger->ID()](const PlaceDataPtr& pd) {
                                           return pd->ID() == id;
                                       })
                        : PassengersList.end();
    if (it == PassengersList.end()) {
        platform::Debug::Log("No such passenger in MiniMap list!");
        return;
    }
    PlaceDataPtr pd = *it;
    PassengersList.erase(it);
    Hide(*pd);
    pd->GOTransform(nullptr);
    pd->ID(PlaceData::IdleId);
    PutPoint(pd);
    SetPointsActive(false);
    SpawnPoint* destination = passenger->DestinationPoint();
    // Without a destination there is nothing to point at; a null target would never be placed.
    if (destination) SetDestinationPoint(true, &destination->Place());
}

void MiniMap::HandlePassengerDelivered(const void*, const PassengerDeliveredArgs&) {
    PingPoint(SelfData);
    SetDestinationPoint(false, nullptr);
    SetPointsActive(true);
}

void MiniMap::SetDestinationPoint(bool active, platform::Transform* goTransform) {
    if (!TargetData) return;
    auto it = std::find(PassengersList.begin(), PassengersList.end(), TargetData);
    if (active) {
        TargetData->GOTransform(goTransform);
        // One destination at a time: a second pick-up moves it rather than adding a copy.
        if (it == PassengersList.end()) PassengersList.push_back(TargetData);
        TargetData->NeedPing(true);
    } else {
        if (it != PassengersList.end()) PassengersList.erase(it);
        Hide(*TargetData);
        TargetData->GOTransform(nullptr);
    }
}

void MiniMap::SetPointsActive(bool active) {
    for (const PlaceDataPtr& pd : PassengersList)
        if (pd->ID() > 0) SetColor(*pd, active ? FullColor : DimmedColor);
}

void MiniMap::PingPoint(const PlaceDataPtr& pd) {
    if (!pd) return;
    if (auto* particle = pd->PlaceParticle()) particle->Play();
}

void MiniMap::HandleGameModeChange(const void*, const ChangeGameModeArgs& e) {
    const ModePtr& mode = e.GameMode();
    SetActiveTracking(!(IsMode<ModeGarage>(mode) || IsMode<ModeADS>(mode)));
}

bool MiniMap::IsTracking() const {
    return updateMiniMap && updateMiniMap->running();
}

void MiniMap::SetActiveTracking(bool active) {
    if (active) {
        // A routine also ends when the map's object is switched off; only a live one counts.
        if (IsTracking()) return;
        platform::RoutineHandle handle = StartCoroutine(UpdateMiniMap());
        if (handle.valid())
            updateMiniMap = handle;
        else
            updateMiniMap.reset();
    } else {
        if (updateMiniMap) StopCoroutine(*updateMiniMap);
        updateMiniMap.reset();
    }
}

platform::Vector2 MiniMap::MarkerPosition(const platform::Vector2& s, float dist, float radius) {
    platform::Vector2 dir = s;
    const float length = glm::length(s);
    if (length > 1) dir = s / length;
    return dir * std::min(dist, radius);
}

void MiniMap::TurnMap() {
    if (!MapView || !DronCamera) return;
    // A positive yaw turns the drone clockwise seen from above (north to east), so the map
    // turns counter-clockwise by as much to bring where the drone looks to the top; turning it
    // by -yaw would put the heading at the bottom whenever the drone faces east or west.
    const float yaw = DronCamera->localEulerAngles().y;
    MapView->localRotation(platform::AngleAxis(yaw, platform::Vector3(0, 0, 1)));
}

void MiniMap::PlaceMarker(PlaceData& pd) {
    platform::Transform* target = pd.GOTransform();
    platform::Camera* camera = miniMapCamera ? miniMapCamera.get() : platform::Camera::main();
    if (target && player && camera) {
        const platform::Vector3 t = target->position();
        const platform::Vector3 d = player->position();
        const platform::Vector3 flat(t.x, 0, t.z);
        const platform::Vector3 screen = camera->WorldToScreenPoint(flat);
        const float dist = glm::distance(platform::Vector3(d.x, 0, d.z), flat);
        if (auto* rect = pd.PlaceRect())
            rect->anchoredPosition =
                MarkerPosition(platform::Vector2(screen.x, screen.y), dist, radius);
    }
    if (pd.NeedPing()) {
        pd.NeedPing(false);
        if (auto* go = pd.PlaceGO()) go->SetActive(true);
        if (auto* particle = pd.PlaceParticle()) particle->Play();
    }
}

platform::Routine MiniMap::UpdateMiniMap() {
    while (true) {
        TurnMap();
        // The list may change while the routine waits, so its length is read at every step and
        // the marker is held by its own pointer while it is placed.
        for (std::size_t i = 0; i < PassengersList.size(); ++i) {
            PlaceDataPtr pd = PassengersList[i];
            PlaceMarker(*pd);
            co_await platform::NextFrame{};
        }
        co_await platform::NextFrame{};
    }
}

}  // namespace Dron
