#pragma once
// A small city for the passenger and mission tests: spawn points with trigger boxes and
// indicators along the x axis, a pool with one figure template per group size, the drone as a
// rigid sphere moved by setting its position, the two panels and a content manager that runs
// its start sequence on the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/flight/JetView.h"
#include "game/missions/AskPanel.h"
#include "game/missions/FinishPanel.h"
#include "game/missions/MissionController.h"
#include "game/passengers/Passenger.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/PassengersPool.h"
#include "game/passengers/SpawnPoint.h"
#include "localization/Localization.h"
#include "platform/base/Random.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "sdk/analytics/EventManager.h"
#include "template/panels/PopupPanel.h"
#include "tests/support/HeadlessEngine.h"

namespace missions {

using platform::GameObject;
using platform::Vector3;

// A figure template of one group size: a figure with one animator.
inline platform::Prefab FigureTemplate(int persons) {
    return platform::Prefab(
        "Figure" + std::to_string(persons), [persons](platform::Transform* parent) {
            GameObject* go = GameObject::Create("Figure" + std::to_string(persons), parent);
            auto* figure = go->AddComponent<Dron::Passenger>();
            figure->personCount = persons;
            figure->passAnimator.push_back(go->AddComponent<platform::Animator>());
            return go;
        });
}

// A popup that needs no buttons and leaves game time running unless asked.
inline Template::PopupPanel* MakePopup(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* popup = go->AddComponent<Template::PopupPanel>();
    popup->HasBackButton = false;
    popup->HasFade = false;
    return popup;
}

class MissionScene : public platform::HeadlessEngineTest {
  protected:
    MissionScene() : HeadlessEngineTest(1.0 / 30) {}
    void SetUp() override {
        platform::Prefs::OpenMemory();
        Dron::ContentManager::ResetFlagCache();
        // The analytics cache is where the tests read the events the game sent.
        Tallivo::EventManager::Reset();
        platform::Time::SetClock(&clock);
        platform::Random::InitState(7);
        Localization::SetDictionary(
            std::vector<Localization::Row>{{"KEY", "RU", "EN"},
                                           {"await_passenger", "", "Passengers are waiting"},
                                           {"transport_passenger", "", "On board"},
                                           {"hints_1", "", "Hint one"},
                                           {"hints_2", "", "Hint two"},
                                           {"hints_3", "", "Hint three"},
                                           {"hints_4", "", "Hint four"}});
        Localization::GetKeys();
        Localization::ResetLanguage(Localization::EN, false);
        CaptureLog();
    }

    // Builds the scene with spawn points at these x positions (ids 1, 2, ...) and runs the
    // first frame. With tutorialDone the ride goes between random points.
    void Build(const std::vector<float>& xs, bool tutorialDone = true, int capacity = 1,
               int comfort = 1, float rating = 1) {
        if (tutorialDone) Dron::ContentManager::IsTutorialDone(true);
        platform::Prefs::SetInt("DronCapacity", capacity);
        platform::Prefs::SetInt("DronComfort", comfort);
        platform::Prefs::SetFloat("DronRating", rating);

        GameObject* drone = GameObject::Create("Dron");
        drone->transform().position(Away());
        data = drone->AddComponent<DronData::DronData>();
        auto* view = drone->AddComponent<Dron::JetView>();
        view->dronData = data;
        drone->AddComponent<platform::SphereCollider>()->radius(0.5f);
        body = drone->AddComponent<platform::Rigidbody>();
        body->useGravity(false);

        GameObject* places = GameObject::Create("SpawnPlaces");
        for (std::size_t i = 0; i < xs.size(); ++i) {
            GameObject* go =
                GameObject::Create("Point" + std::to_string(i + 1), &places->transform());
            go->transform().position({xs[i], 0, 0});
            auto* box = go->AddComponent<platform::BoxCollider>();
            box->size({2, 2, 2});
            box->isTrigger(true);
            auto* point = go->AddComponent<Dron::SpawnPoint>();
            point->VerificationCollider = box;
            point->Indicator = go->AddComponent<platform::ParticleSystem>();
            point->id = static_cast<int>(i) + 1;
            points.push_back(point);
        }

        GameObject* passengers = GameObject::Create("Passengers");
        controller = passengers->AddComponent<Dron::PassengersController>();
        for (auto* p : points) controller->SpawnPlaces.push_back(p);
        pool = GameObject::Create("Pool")->AddComponent<Dron::PassengersPool>();
        for (int g = 1; g <= 4; ++g) pool->GOPassengers.push_back({{FigureTemplate(g)}});

        mission = GameObject::Create("MissionController")->AddComponent<Dron::MissionController>();
        mission->MissionText = GameObject::Create("MissionLine")->AddComponent<platform::Text>();
        ask = GameObject::Create("AskPanel")->AddComponent<Dron::AskPanel>();
        ask->Ask = MakePopup("AskPopup");
        ask->PaymentText = GameObject::Create("Payment")->AddComponent<platform::Text>();
        finish = GameObject::Create("FinishPanel")->AddComponent<Dron::FinishPanel>();
        finish->Panel = MakePopup("FinishPopup");
        finish->MoneyText = GameObject::Create("Money")->AddComponent<platform::Text>();
        finish->TipsText = GameObject::Create("Tips")->AddComponent<platform::Text>();
        for (int i = 0; i < 5; ++i)
            finish->FinishStars.push_back(
                GameObject::Create("Star" + std::to_string(i))->AddComponent<platform::Toggle>());
        mission->Ask = ask;
        mission->Finish = finish;

        cm = GameObject::Create("ContentManager")->AddComponent<Dron::ContentManager>();
        cm->JView = view;
        cm->passController = controller;
        cm->PassPool = pool;
        cm->missionController = mission;
        cm->OnChangeGameMode.Subscribe([this](const void*, const Dron::ChangeGameModeArgs& e) {
            announced.push_back(Dron::ModeClassName(e.GameMode()));
        });
        Frames(1);
    }

    void Seconds(double s, double dt = 0.25) { Frames(static_cast<int>(s / dt + 0.5), dt); }

    static Vector3 Away() { return {0, 100, 0}; }
    // Flies the drone out of every point and into this one (past its entry cool-down).
    void FlyInto(Dron::SpawnPoint* p) {
        body->position(Away());
        Frames(12);
        body->position(p->transform().position());
        Frames(2);
    }
    // Near the group at p, answer; the drone stays inside until moved.
    void Answer(Dron::SpawnPoint* p, bool take) {
        FlyInto(p);
        ASSERT_TRUE(ask->IsAskShow) << "no question near point " << p->ID();
        ask->CloseAsk(take);
    }
    Dron::SpawnPoint* WaitingPoint() const {
        for (auto* p : points)
            if (p->HasPassenger()) return p;
        return nullptr;
    }
    static bool On(Dron::SpawnPoint* p) { return p->VerificationCollider->enabled(); }
    static bool Lit(Dron::SpawnPoint* p) { return p->Indicator->isPlaying(); }
    // True when a line of any type is exactly this message.
    bool Logged(const std::string& line) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const platform::LogLine& l) { return l.message == line; });
    }
    // Analytics events sent so far (the SDK has not started, so they wait in its cache).
    std::vector<std::string> SentEvents() const {
        std::vector<std::string> out;
        if (auto& cached = Tallivo::EventManager::cachedLogEvents)
            for (auto& e : *cached) out.push_back(e.name);
        return out;
    }

    std::vector<std::string> announced;
    std::vector<Dron::SpawnPoint*> points;
    DronData::DronData* data = nullptr;
    platform::Rigidbody* body = nullptr;
    Dron::PassengersController* controller = nullptr;
    Dron::PassengersPool* pool = nullptr;
    Dron::MissionController* mission = nullptr;
    Dron::AskPanel* ask = nullptr;
    Dron::FinishPanel* finish = nullptr;
    Dron::ContentManager* cm = nullptr;
};

}  // namespace missions
