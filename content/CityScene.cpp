#include "content/CityScene.h"

#include "content/Autopilot.h"
#include "content/CityBonuses.h"
#include "content/CityContent.h"
#include "content/CityHandle.h"
#include "content/CityLayout.h"
#include "content/CityMiniMap.h"
#include "content/CityPassengers.h"
#include "content/CityPause.h"
#include "content/CityScreens.h"
#include "content/CityTraffic.h"
#include "content/CityWorld.h"
#include "content/DroneModels.h"
#include "content/EconomyReport.h"
#include "content/FlightKeys.h"
#include "content/GarageStand.h"
#include "content/OfferWindows.h"
#include "content/PanelDisplays.h"
#include "content/Scenes.h"
#include "content/TargetMarkers.h"
#include "game/UIController.h"
#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/flight/JetView.h"
#include "game/flight/KeyControl.h"
#include "game/flight/OnScreenJoystick.h"
#include "game/garage/ColorlPanel.h"
#include "game/garage/DroneModelSelector.h"
#include "game/garage/NotificationController.h"
#include "game/garage/TapLimiter.h"
#include "game/garage/UIStatsController.h"
#include "game/minimap/MiniMap.h"
#include "game/missions/AskPanel.h"
#include "game/missions/FinishPanel.h"
#include "game/missions/MissionController.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/PassengersPool.h"
#include "game/passengers/SpawnPoint.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "remote/interstitial/InterstitialButtons.h"
#include "remote/interstitial/InterstitialContainer.h"
#include "remote/interstitial/InterstitialWindow.h"
#include "remote/interstitial/Mark.h"

namespace content {

using platform::GameObject;

namespace {

namespace IM = GameDev::InterstitialManager;

// Where the city asks for offer windows: when it is up, a moment after each delivery (the screen
// blocked meanwhile), and on leaving the garage; and the game screen's offer button.
void AddOfferMarks(CityHandle& handle, const GameScreen& screen, const GarageScreen& garage) {
    GameObject* marks = GameObject::Create("OfferMarks");
    handle.startMark = marks->AddComponent<IM::CustomMark>();
    handle.startMark->index = static_cast<int>(OfferMark::CityStart);
    handle.deliveryMark = marks->AddComponent<IM::CustomMark>();
    handle.deliveryMark->index = static_cast<int>(OfferMark::AfterDelivery);
    handle.deliveryMark->delay = 1.0f;
    garage.playButton->gameObject().AddComponent<IM::ButtonMark>()->index =
        static_cast<int>(OfferMark::LeaveGarage);

    // Without the offers (a city loaded on its own) the button has nothing to open. With them,
    // the place's own window, when the configuration names one, replaces the fallback as the
    // button wakes: so the fallback goes in first, with the button asleep.
    IM::InterstitialContainer* container = IM::InterstitialContainer::Instance.get();
    IM::InterstitialDataPtr fallback = container ? (*container)[WINDOW_COLOR_OFFER] : nullptr;
    GameObject& button = screen.offerButton->gameObject();
    button.SetActive(false);
    if (!fallback || !fallback->interstitialWindow) return;
    auto* place = button.AddComponent<IM::InterstitialPlaceButton>();
    place->interstitialPlaceId = PLACE_HUD_OFFER;
    place->interstitialWindow = fallback->interstitialWindow;
    button.SetActive(true);
}

}  // namespace

std::string CityLayoutPath() {
    return platform::Application::assetsPath() + "/city/city.layout";
}

void BuildCity(platform::Scene&, const CityRunOptions& options) {
    GameObject* cityObj = GameObject::Create("City");
    CityContent content = CityContent::Load();
    auto* handle = cityObj->AddComponent<CityHandle>(std::move(content.layout));
    const CityLayout& city = handle->layout();
    GameObject* world = BuildWorld(city);
    BuildTraffic(city, options.cars);
    platform::AudioSource* ambience = BuildScenery(city, world);
    // Parts are made first and the manager last, so that its start sequence finds them ready.
    const DroneModels models = std::move(content.models);
    const DroneRig rig = BuildDrone(city, models);
    BuildSounds();

    GameObject* uiObj = GameObject::Create("UIController");
    auto* ui = uiObj->AddComponent<Dron::UIController>();
    const GameScreen screen = BuildGameScreen();
    ui->ModeUI.push_back(Dron::UIData{"ModeGame", screen.canvas->GetComponent<platform::Canvas>(),
                                      GameObject::Create("GameCanvasCamera")});
    const GarageScreen garage = BuildGarageScreen();
    GameObject* garageCamera = GameObject::Create("GarageCanvasCamera");
    ui->ModeUI.push_back(
        Dron::UIData{"ModeGarage", garage.canvas->GetComponent<platform::Canvas>(), garageCamera});
    const GarageStand stand =
        BuildGarageStand(garageCamera, models, rig.view->dronData->settings.dronMaterial);
    garage.SetStandCamera(stand.camera);
    RatingStars::Build(garage.ratingStars, rig.view->dronData.get());
    auto* modelName = garage.modelName->gameObject().AddComponent<ModelName>();
    modelName->Selector = stand.selector;
    for (const DroneModelData& m : models.models)
        modelName->Marks.push_back(Dron::DroneMarkName(m.base.mark));
    modelName->Label = garage.modelName;
    modelName->Box = garage.modelName->gameObject()
                         .transform()
                         .parent()
                         ->gameObject()
                         .GetComponent<platform::RectTransform>();
    modelName->Previous =
        garage.modelButtons[0]->gameObject().GetComponent<platform::RectTransform>();
    modelName->Next = garage.modelButtons[1]->gameObject().GetComponent<platform::RectTransform>();
    // The stand's camera is shown only in the garage: off until the garage first opens, so the
    // first frames before the game's mode is announced already show the city.
    garageCamera->SetActive(false);
    auto* stats = garage.canvas->AddComponent<Dron::UIStatsController>();
    stats->colorPanel = garage.colorPanel;
    stats->GmCoinText = screen.coins;
    stats->GmPassengersText = screen.waiting;
    stats->GgCoinText = garage.coins;
    stats->GgPassengersText = garage.passengers;
    stats->GgStarRating = garage.rating;
    stats->GgSpeedSlider = garage.levels[0];
    stats->GgCapacitySlider = garage.levels[1];
    stats->GgComfortSlider = garage.levels[2];
    stats->PriceSpeedText = garage.prices[0];
    stats->PriceCapacityText = garage.prices[1];
    stats->PriceComfortText = garage.prices[2];
    // A double tap on a buy button buys once.
    void (Dron::UIStatsController::*buy[])() = {&Dron::UIStatsController::UpgradeSpeed,
                                                &Dron::UIStatsController::UpgradeCapacity,
                                                &Dron::UIStatsController::UpgradeComfort};
    for (int i = 0; i < 3; ++i) {
        auto* limiter = garage.upgrades[i]->gameObject().AddComponent<Dron::TapLimiter>();
        limiter->LimitedButton = garage.upgrades[i];
        limiter->ButtonAction.Subscribe([stats, f = buy[i]] { (stats->*f)(); });
    }

    GameObject* passengers = GameObject::Create("Passengers");
    auto* passController = passengers->AddComponent<Dron::PassengersController>();
    // The beams rise well over the ceiling, so a point is seen over the roofs from anywhere.
    for (Dron::SpawnPoint* p : BuildSpawnPoints(city)) {
        passController->SpawnPlaces.push_back(p);
        TargetBeam::AddTo(*p, city.Ceiling() + 30.0f);
    }
    TargetArrow* arrow = TargetArrow::Build(screen.canvas, passController, &rig.root->transform());
    // The panels answer first; the way on shows once they are closed.
    arrow->gameObject().AddComponent<platform::CanvasGroup>();
    auto* quiet = arrow->gameObject().AddComponent<QuietUnderPanels>();
    quiet->Ask = screen.ask;
    quiet->Finish = screen.finish;
    GameObject* poolObj = GameObject::Create("PassengersPool", &passengers->transform());
    auto* pool = poolObj->AddComponent<Dron::PassengersPool>();
    AddFigureTemplates(*pool);

    auto* missions =
        GameObject::Create("MissionController")->AddComponent<Dron::MissionController>();
    missions->MissionText = screen.missionLine;
    missions->Ask = screen.ask;
    missions->Finish = screen.finish;
    auto* notify =
        GameObject::Create("NotificationController")->AddComponent<Dron::NotificationController>();
    notify->GarageButton = screen.garageGlow;
    notify->Upgrade = static_cast<platform::Behaviour*>(screen.upgradeBadge);
    auto* miniMap = GameObject::Create("MiniMap")->AddComponent<Dron::MiniMap>();
    BuildMiniMap(*miniMap, screen.canvas, city, rig.root->transform());

    GameObject* controls = GameObject::Create("Controls");
    GameObject* joyObj = GameObject::Create("OnScreenJoystick", &controls->transform());
    auto* onScreen = joyObj->AddComponent<Dron::OnScreenJoystick>();
    onScreen->Joystik = screen.joystick;
    onScreen->ImpulseAltSlider = screen.altitude;
    onScreen->TouchArea = screen.lookArea;
    auto* keyboard =
        GameObject::Create("KeyControl", &controls->transform())->AddComponent<Dron::KeyControl>();
    // A replay brings the controls' recorded input itself; keys played into them again would
    // move the drone twice.
    FlightKeys* keys = nullptr;
    if (!options.player) {
        keys = GameObject::Create("FlightKeys", &controls->transform())->AddComponent<FlightKeys>();
        keys->Move = screen.joystick;
        keys->Turn = screen.lookArea;
        keys->Altitude = screen.altitude;
    }

    GameObject* managerObj = GameObject::Create("ContentManager");
    auto* cm = managerObj->AddComponent<Dron::ContentManager>();
    cm->JView = rig.view;
    cm->UIStats = stats;
    cm->UIController = ui;
    cm->passController = passController;
    cm->PassPool = pool;
    cm->missionController = missions;
    cm->NotifyController = notify;
    cm->MiniMap = miniMap;
    cm->ControllersList = {onScreen, keyboard};
    cm->UsingControl = Dron::ContentManager::ControlNames::OnScreenPad;
    cm->ToEnable = ambience;
    cm->SndHelix = rig.helix;
    Dron::ContentManager* manager = cm;
    screen.garageButton->onClick.Subscribe([manager] { manager->SetModeGarage(); });
    garage.playButton->onClick.Subscribe([manager] { manager->SetModeGame(); });

    if (options.autopilot || options.player) {
        // The autopilot takes the controller slot after the two built-in schemes.
        auto* pilot =
            GameObject::Create("Autopilot", &controls->transform())->AddComponent<Autopilot>();
        pilot->City = &city;
        pilot->Passengers = passController;
        pilot->Ask = screen.ask;
        pilot->Finish = screen.finish;
        pilot->TakeButton = screen.takeButton;
        pilot->FinishButton = screen.finishButton;
        pilot->Manager = cm;
        pilot->GarageButton = screen.garageButton;
        for (int i = 0; i < 3; ++i) pilot->UpgradeButtons[i] = garage.upgrades[i];
        for (platform::Button* swatch : garage.swatches) pilot->Swatches.push_back(swatch);
        pilot->ApplyButton = garage.applyButton;
        pilot->PlayButton = garage.playButton;
        pilot->Recorder = options.recorder;
        pilot->Player = options.player;
        cm->ControllersList.push_back(pilot);
        cm->UsingControl =
            static_cast<Dron::ContentManager::ControlNames>(cm->ControllersList.size() - 1);
    }

    BuildCityPause(cm, screen.canvas);
    handle->manager = cm;
    handle->passengers = passController;
    handle->keys = keys;
    handle->groupAtStart = options.groupAtStart;
    AddOfferMarks(*handle, screen, garage);
    handle->bonuses = BuildBonuses(garage.canvas, rig.view->dronData.get());
    if (options.report) cityObj->AddComponent<EconomyReport>();
    if (OfferScreen::Instance) OfferScreen::Instance->city = cm;
    if (options.built) options.built(*handle);
}

}  // namespace content
