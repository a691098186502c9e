#include "content/CityScene.h"

#include "content/CityLayout.h"
#include "content/CityWorld.h"
#include "content/Scenes.h"
#include "game/BaseController.h"
#include "game/ColorlPanel.h"
#include "game/ContentManager.h"
#include "game/DronData.h"
#include "game/JetView.h"
#include "game/KeyControl.h"
#include "game/MiniMap.h"
#include "game/MissionController.h"
#include "game/NotificationController.h"
#include "game/OnScreenJoystick.h"
#include "game/PassengersController.h"
#include "game/PassengersPool.h"
#include "game/UIController.h"
#include "game/UIStatsController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Canvas.h"

namespace content {

using platform::GameObject;

namespace {

GameObject* MakeScreen(const std::string& name, Dron::UIController* ui, const std::string& mode) {
    GameObject* canvasObj = GameObject::Create(name);
    auto* canvas = canvasObj->AddComponent<platform::Canvas>();
    GameObject* camera = GameObject::Create(name + "Camera");
    ui->ModeUI.push_back(Dron::UIData{mode, canvas, camera});
    return canvasObj;
}

}  // namespace

void BuildCity(platform::Scene&) {
    const CityLayout city =
        CityLayout::Load(platform::Application::assetsPath() + "/city/city.layout");
    BuildWorld(city);
    // Parts are made first and the manager last, so that its start sequence finds them ready.
    const DroneRig rig = BuildDrone(city);
    auto* view = rig.view;

    GameObject* uiObj = GameObject::Create("UIController");
    auto* ui = uiObj->AddComponent<Dron::UIController>();
    MakeScreen("GameCanvas", ui, "ModeGame");
    GameObject* garage = MakeScreen("GarageCanvas", ui, "ModeGarage");
    auto* stats = garage->AddComponent<Dron::UIStatsController>();
    GameObject* colorPanelObj = GameObject::Create("ColorPanel", &garage->transform());
    stats->colorPanel = colorPanelObj->AddComponent<Dron::ColorlPanel>();

    GameObject* passengers = GameObject::Create("Passengers");
    auto* passController = passengers->AddComponent<Dron::PassengersController>();
    auto* pool = passengers->AddComponent<Dron::PassengersPool>();
    auto* missions =
        GameObject::Create("MissionController")->AddComponent<Dron::MissionController>();
    auto* notify =
        GameObject::Create("NotificationController")->AddComponent<Dron::NotificationController>();
    auto* miniMap = GameObject::Create("MiniMap")->AddComponent<Dron::MiniMap>();

    GameObject* controls = GameObject::Create("Controls");
    GameObject* joyObj = GameObject::Create("OnScreenJoystick", &controls->transform());
    auto* onScreen = joyObj->AddComponent<Dron::OnScreenJoystick>();
    onScreen->Joystik =
        GameObject::Create("Joystick", &joyObj->transform())->AddComponent<platform::Joystick>();
    onScreen->ImpulseAltSlider = GameObject::Create("AltitudeSlider", &joyObj->transform())
                                     ->AddComponent<platform::Joystick>();
    onScreen->TouchArea =
        GameObject::Create("TouchArea", &joyObj->transform())->AddComponent<platform::TouchPad>();
    auto* keyboard =
        GameObject::Create("KeyControl", &controls->transform())->AddComponent<Dron::KeyControl>();

    GameObject* managerObj = GameObject::Create("ContentManager");
    auto* cm = managerObj->AddComponent<Dron::ContentManager>();
    cm->JView = view;
    cm->UIStats = stats;
    cm->UIController = ui;
    cm->passController = passController;
    cm->PassPool = pool;
    cm->missionController = missions;
    cm->NotifyController = notify;
    cm->MiniMap = miniMap;
    cm->ControllersList = {onScreen, keyboard};
    cm->UsingControl = Dron::ContentManager::ControlNames::OnScreenPad;
}

}  // namespace content
