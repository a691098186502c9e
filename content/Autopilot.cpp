#include "content/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "content/AdOverlay.h"
#include "content/InputRecording.h"
#include "content/OfferWindows.h"
#include "game/core/ContentManager.h"
#include "game/core/Modes.h"
#include "game/drone/DronData.h"
#include "game/drone/DronStats.h"
#include "game/drone/UpgradePrices.h"
#include "game/flight/JetView.h"
#include "game/missions/AskPanel.h"
#include "game/missions/FinishPanel.h"
#include "game/passengers/IPassenger.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/SpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace content {

using platform::Vector3;

namespace {
constexpr float kPanelDelay = 0.8f;   // seconds a panel stays before the pilot answers it
constexpr float kReplanEvery = 2.0f;  // seconds between route checks
// How long the drone may hover in a waiting group's point without being asked before it flies
// off to come in again, and how far off (metres) it goes.
constexpr float kSilentPointSeconds = 2.0f;
constexpr float kLeaveDistance = 25.0f;

// Distance on the ground, ignoring height.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector3(a - b) * Vector3(1, 0, 1));
}
constexpr float kCruiseSpeed = 7.0f;  // metres per second on the straight
// Seconds between two taps in the garage: past the buy buttons' tap guard, as a player would.
constexpr float kShopDelay = 0.8f;
}  // namespace

void Autopilot::Update() {
    if (!viewInput) return;
    if (Player) {
        Player->PlayActions(platform::Time::frameCount(), *viewInput);
        return;
    }
    // Like a player, it waits while an ad or the consent dialog covers the game.
    if (AdOverlay::Showing()) return;
    // An offer window is read for a moment, then closed by its close button.
    if (platform::Button* close =
            OfferScreen::Instance ? OfferScreen::Instance->OpenCloseButton() : nullptr) {
        offerWait_ += platform::Time::unscaledDeltaTime();
        if (offerWait_ >= kPanelDelay) {
            offerWait_ = 0;
            Press(close);
        }
        return;
    }
    offerWait_ = 0;
    if (Manager && Dron::IsMode<Dron::ModeGarage>(Manager->GameMode())) {
        Shop();
        return;
    }
    AnswerPanels();
    const bool panelOpen = (Ask && Ask->IsAskShow) || (Finish && Finish->IsFinishShow);
    if (delivered_ && !panelOpen && !(Passengers && Passengers->InTransit())) {
        delivered_ = false;
        if (WantsToShop() && GarageButton && GarageButton->IsInteractable()) {
            if (moving_) {
                Stop();
                moving_ = false;
            }
            shopWait_ = 0;
            pendingColor_ = -1;
            colorDone_ = false;
            ++visits_;
            Press(GarageButton.get());
            return;
        }
    }
    if (IsEnabled) Fly();
}

int Autopilot::AffordableUpgrade() const {
    DronData::IDronData* d = viewInput ? viewInput->DronData() : nullptr;
    if (!d) return -1;
    const int coins = d->IStats().GetCoins().Coins();
    const auto stats = d->IStats().GetStats();
    using DronData::UpgradePrices;
    const int levels[3] = {d->IPhysics().GetPhysics().MaxVelocity(), stats.Capacity(),
                           stats.Comfort()};
    const int prices[3] = {UpgradePrices::SpeedUpgrade(), UpgradePrices::CapacityUpgrade(),
                           UpgradePrices::ComfortUpgrade()};
    int best = -1;
    for (int i = 0; i < 3; ++i) {
        if (levels[i] >= DronData::DronStats::maxValue || prices[i] > coins) continue;
        if (!UpgradeButtons[i] || !UpgradeButtons[i]->IsInteractable()) continue;
        if (best < 0 || prices[i] < prices[best]) best = i;
    }
    return best;
}

bool Autopilot::WantsToShop() const {
    if (!PlayButton) return false;
    if (AffordableUpgrade() >= 0) return true;
    DronData::IDronData* d = viewInput ? viewInput->DronData() : nullptr;
    if (!d) return false;
    return d->IStats().GetCoins().Coins() >= DronData::UpgradePrices::ColorUpgrade();
}

void Autopilot::Shop() {
    // The garage may be open with the game clock stopped; a player's pace is real time.
    shopWait_ += platform::Time::unscaledDeltaTime();
    if (shopWait_ < kShopDelay) return;
    shopWait_ = 0;
    DronData::IDronData* data = viewInput ? viewInput->DronData() : nullptr;
    if (!data) {
        Press(PlayButton.get());
        return;
    }
    // A colour touched on the last tap is applied (or bought) now.
    if (pendingColor_ >= 0) {
        pendingColor_ = -1;
        colorDone_ = true;
        if (ApplyButton && ApplyButton->IsInteractable()) {
            Press(ApplyButton.get());
            return;
        }
    }
    auto& colors = data->GarageColors();
    const int coins = data->IStats().GetCoins().Coins();
    const int applied =
        data->IStats().GetStats().Color() ? data->IStats().GetStats().Color()->ID() : -1;
    const bool panelShown = ApplyButton && ApplyButton->gameObject().activeInHierarchy();
    // Every third visit a colour comes first: a new one when the balance allows, else (or on
    // every fourth visit) back to one already owned.
    if (!colorDone_ && panelShown && visits_ % 3 == 2) {
        int choice = -1;
        if (coins >= DronData::UpgradePrices::ColorUpgrade() && visits_ % 4 != 3) {
            for (std::size_t i = 0; i < colors.size() && choice < 0; ++i)
                if (!colors[i].Purchased) choice = static_cast<int>(i);
        }
        if (choice < 0) {
            for (std::size_t i = 0; i < colors.size() && choice < 0; ++i)
                if (colors[i].Purchased && static_cast<int>(i) != applied)
                    choice = static_cast<int>(i);
        }
        colorDone_ = true;
        if (choice >= 0 && choice < static_cast<int>(Swatches.size()) && Swatches[choice] &&
            Swatches[choice]->IsInteractable()) {
            pendingColor_ = choice;
            Press(Swatches[choice].get());
            return;
        }
    }
    const int upgrade = AffordableUpgrade();
    if (upgrade >= 0) {
        Press(UpgradeButtons[upgrade].get());
        return;
    }
    Press(PlayButton.get());
}

void Autopilot::Move(float direction, float velocity) {
    if (Recorder) Recorder->RecordJet("move", {direction, velocity});
    viewInput->MoveToDirection(direction, velocity);
}

void Autopilot::Stop() {
    if (Recorder) Recorder->RecordJet("stop", {});
    viewInput->StopMovement();
}

void Autopilot::Altitude(float altitude) {
    if (Recorder) Recorder->RecordJet("alt", {altitude});
    viewInput->SetAltitude(altitude);
}

void Autopilot::Turn(const platform::Vector2& rotation) {
    if (Recorder) Recorder->RecordJet("rotate", {rotation.x, rotation.y});
    viewInput->Rotate(rotation);
}

void Autopilot::Press(platform::Button* button) {
    if (!button) return;
    if (Recorder) Recorder->RecordClick(*button);
    button->Press();
}

void Autopilot::AnswerPanels() {
    const bool askOpen = Ask && Ask->IsAskShow;
    const bool finishOpen = Finish && Finish->IsFinishShow;
    if (!askOpen && !finishOpen) {
        panelWait_ = 0;
        return;
    }
    // Panels may stop game time, so the pilot waits on real frame time.
    panelWait_ += platform::Time::unscaledDeltaTime();
    if (panelWait_ < kPanelDelay) return;
    panelWait_ = 0;
    if (!askOpen) delivered_ = true;
    Press(askOpen ? TakeButton.get() : FinishButton.get());
    target_ = nullptr;  // the job changed: plan again
    moving_ = false;
}

Dron::SpawnPoint* Autopilot::ChooseTarget(Dron::IJetViewExt& jet, std::vector<Cell>& path) {
    path.clear();
    if (!Passengers || !City) return nullptr;
    const Cell here = City->CellAt(jet.JetTransform()->position());
    if (Passengers->InTransit()) {
        Dron::IPassenger* carried = Passengers->CurrentPassenger();
        Dron::SpawnPoint* goal = carried ? carried->DestinationPoint() : nullptr;
        if (goal) path = City->FindPath(here, City->CellAt(goal->Place().position()));
        return path.empty() ? nullptr : goal;
    }
    // The point nearest by the streets among those `accept` lets through, its path in `path`.
    auto nearest = [&](auto accept) {
        Dron::SpawnPoint* best = nullptr;
        for (const auto& ref : Passengers->SpawnPlaces) {
            Dron::SpawnPoint* point = ref.get();
            if (!point || !accept(*point)) continue;
            auto candidate = City->FindPath(here, City->CellAt(point->Place().position()));
            if (candidate.empty()) continue;
            if (!best || candidate.size() < path.size()) {
                best = point;
                path = std::move(candidate);
            }
        }
        return best;
    };
    Dron::SpawnPoint* best = nearest(
        [this](Dron::SpawnPoint& point) { return point.HasPassenger() && &point != avoid_; });
    // With only the avoided group waiting, fly to the nearest point far enough away first.
    if (!best && avoid_)
        best = nearest([this](Dron::SpawnPoint& point) {
            return FlatDistance(point.Place().position(), avoid_->Place().position()) >
                   kLeaveDistance;
        });
    return best;
}

void Autopilot::Fly() {
    auto* ext = dynamic_cast<Dron::IJetViewExt*>(viewInput);
    if (!ext || !ext->JetTransform() || !ext->JetRigidBody()) return;
    replan_ -= platform::Time::deltaTime();
    if (!target_ || replan_ <= 0) {
        Dron::SpawnPoint* previous = target_;
        target_ = ChooseTarget(*ext, path_);
        replan_ = kReplanEvery;
        if (target_ != previous || next_ >= path_.size())
            next_ = path_.size() > 1 ? 1 : 0;
        else
            next_ = std::min<std::size_t>(1, path_.size() - 1);
    }
    platform::Transform& body = *ext->JetTransform();
    const Vector3 pos = body.position();
    if (avoid_ && FlatDistance(avoid_->Place().position(), pos) > kLeaveDistance) avoid_ = nullptr;
    const bool waitingHere = target_ && target_->HasPassenger() && !Passengers->InTransit() &&
                             FlatDistance(target_->Place().position(), pos) < 3.0f;
    silentFor_ = waitingHere ? silentFor_ + platform::Time::deltaTime() : 0;
    if (silentFor_ > kSilentPointSeconds) {
        avoid_ = target_;
        silentFor_ = 0;
        target_ = ChooseTarget(*ext, path_);
        next_ = path_.size() > 1 ? 1 : 0;
        replan_ = kReplanEvery;
    }
    // Height first: a proportional climb with damping from the vertical speed.
    const float vy = ext->JetRigidBody()->velocity().y;
    const float lift = std::clamp(0.6f * (CruiseHeight() - pos.y) - 1.2f * vy, -1.0f, 1.0f);
    Altitude(lift);
    if (!target_ || path_.empty()) {
        if (moving_) {
            Stop();
            moving_ = false;
        }
        return;
    }
    // Skip waypoints already reached; aim at the goal itself on the last leg.
    while (next_ + 1 < path_.size() && FlatDistance(City->CellCenter(path_[next_]), pos) < 4.0f)
        ++next_;
    const bool last = next_ + 1 >= path_.size();
    const Vector3 waypoint = last ? target_->Place().position() : City->CellCenter(path_[next_]);
    Steer(*ext, waypoint, last);
}

float Autopilot::CruiseHeight() const {
    return std::max(6.0f, City ? City->Ceiling() - 4.0f : 6.0f);
}

void Autopilot::Steer(Dron::IJetViewExt& jet, const Vector3& waypoint, bool last) {
    platform::Transform& body = *jet.JetTransform();
    const Vector3 pos = body.position();
    Vector3 to = waypoint - pos;
    to.y = 0;
    const float distance = glm::length(to);

    // Face the way we go: the heading turns by the input over a speed-dependent divisor.
    const Vector3 fwd = body.forward();
    const float heading = std::atan2(fwd.x, fwd.z), wanted = std::atan2(to.x, to.z);
    float error = glm::degrees(wanted - heading);
    while (error > 180) error -= 360;
    while (error < -180) error += 360;
    const int level = viewInput->DronData() ? viewInput->DronData()->physics.jetMaxVelocity : 1;
    const float divisor = static_cast<float>(std::clamp(10 - level, 5, 10));
    if (std::abs(error) > 0.5f && distance > 1.0f)
        Turn({std::clamp(error, -8.0f, 8.0f) * divisor, 0});

    // Move toward a wanted velocity: cruise on the straight, slow down into the goal.
    const float speed = last ? std::min(kCruiseSpeed, 0.6f * distance) : kCruiseSpeed;
    const Vector3 wantedVelocity = distance > 1e-3f ? to / distance * speed : Vector3(0);
    Vector3 velocity = jet.JetRigidBody()->velocity();
    velocity.y = 0;
    const Vector3 push = (wantedVelocity - velocity) * 0.8f;
    const float side = std::clamp(glm::dot(push, body.right()), -1.0f, 1.0f);
    const float ahead = std::clamp(glm::dot(push, fwd), -1.0f, 1.0f);
    if (std::abs(side) > 0.01f || std::abs(ahead) > 0.01f) {
        Move(side, ahead);
        moving_ = true;
    } else if (moving_) {
        Stop();
        moving_ = false;
    }
}

}  // namespace content
