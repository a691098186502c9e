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
#include "content/CityWiring.h"
#include "content/CityWorld.h"
#include "content/DroneModels.h"
#include "content/EconomyReport.h"
#include "content/FlightKeys.h"
#include "content/GarageStand.h"
#include "content/OfferWindows.h"
#include "content/PanelDisplays.h"
#include "content/RideAdHold.h"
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
    // The start and delivery marks share one object and are kept in the handle, so other code can
    // reach them through it. The garage mark needs no such pointer, as it sits on the play button
    // itself.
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
    // The container is looked up once, while the city is being built. It must already exist by
    // then, or the button stays hidden for this city.
    IM::InterstitialDataPtr fallback = container ? (*container)[WINDOW_COLOR_OFFER] : nullptr;
    GameObject& button = screen.offerButton->gameObject();
    button.SetActive(false);
    // Leaving here keeps the button inactive, while the marks set above stay in place.
    if (!fallback || !fallback->interstitialWindow) return;
    auto* place = button.AddComponent<IM::InterstitialPlaceButton>();
    place->interstitialPlaceId = PLACE_HUD_OFFER;
    place->interstitialWindow = fallback->interstitialWindow;
    button.SetActive(true);
}

// What the city's phases hand on to the later ones. Parts are made first and the manager last,
// so that its start sequence finds them ready.
struct CityParts {
    CityHandle* handle = nullptr;
    const CityLayout* city = nullptr;
    DroneModels models;
    DroneRig rig;
    platform::AudioSource* ambience = nullptr;
    Dron::UIController* ui = nullptr;
    GameScreen screen;
    GarageScreen garage;
    Dron::UIStatsController* stats = nullptr;
    Dron::PassengersController* passengers = nullptr;
    Dron::PassengersPool* pool = nullptr;
    Dron::MissionController* missions = nullptr;
    Dron::NotificationController* notify = nullptr;
    Dron::MiniMap* miniMap = nullptr;
    GameObject* controls = nullptr;
    Dron::OnScreenJoystick* onScreen = nullptr;
    Dron::KeyControl* keyboard = nullptr;
    FlightKeys* keys = nullptr;
    Dron::ContentManager* manager = nullptr;
};

// The beams rise this far over the ceiling, so a point is seen over the roofs from anywhere.
constexpr float kBeamOverCeiling = 30.0f;

// The world, the traffic, the scenery, the drone and the sounds, on the layout of the content.
void BuildCityWorld(CityParts& p, GameObject* cityObj, int cars) {
    CityContent content = CityContent::Load();
    p.handle = cityObj->AddComponent<CityHandle>(std::move(content.layout));
    p.city = &p.handle->layout();
    GameObject* world = BuildWorld(*p.city);
    BuildTraffic(*p.city, cars);
    p.ambience = BuildScenery(*p.city, world);
    p.models = std::move(content.models);
    p.rig = BuildDrone(*p.city, p.models);
    BuildSounds();
}

// The game and garage screens under the mode switcher, the garage's stand and its model name.
void BuildCityScreens(CityParts& p) {
    p.ui = GameObject::Create("UIController")->AddComponent<Dron::UIController>();
    p.screen = BuildGameScreen();
    p.ui->ModeUI.push_back(Dron::UIData{"ModeGame",
                                        p.screen.canvas->GetComponent<platform::Canvas>(),
                                        GameObject::Create("GameCanvasCamera")});
    p.garage = BuildGarageScreen();
    GameObject* garageCamera = GameObject::Create("GarageCanvasCamera");
    p.ui->ModeUI.push_back(Dron::UIData{
        "ModeGarage", p.garage.canvas->GetComponent<platform::Canvas>(), garageCamera});
    const GarageStand stand =
        BuildGarageStand(garageCamera, p.models, p.rig.view->dronData->settings.dronMaterial);
    p.garage.SetStandCamera(stand.camera);
    RatingStars::Build(p.garage.ratingStars, p.rig.view->dronData.get());
    auto* modelName = p.garage.modelName->gameObject().AddComponent<ModelName>();
    modelName->Selector = stand.selector;
    for (const DroneModelData& m : p.models.models)
        modelName->Marks.push_back(Dron::DroneMarkName(m.base.mark));
    modelName->Label = p.garage.modelName;
    modelName->Box = p.garage.modelName->gameObject()
                         .transform()
                         .parent()
                         ->gameObject()
                         .GetComponent<platform::RectTransform>();
    modelName->Previous =
        p.garage.modelButtons[0]->gameObject().GetComponent<platform::RectTransform>();
    modelName->Next =
        p.garage.modelButtons[1]->gameObject().GetComponent<platform::RectTransform>();
    // The stand's camera is shown only in the garage: off until the garage first opens, so the
    // first frames before the game's mode is announced already show the city.
    garageCamera->SetActive(false);
}

// The balance, counters, levels and prices both screens show, and the upgrades' buy buttons.
void WireCityStats(CityParts& p) {
    const GarageScreen& garage = p.garage;
    auto* stats = garage.canvas->AddComponent<Dron::UIStatsController>();
    p.stats = stats;
    stats->colorPanel = garage.colorPanel;
    stats->GmCoinText = p.screen.coins;
    stats->GmPassengersText = p.screen.waiting;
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
}

// The spawn points with their beams, the arrow toward the target and the figures' pool.
void BuildCityPassengers(CityParts& p) {
    GameObject* passengers = GameObject::Create("Passengers");
    p.passengers = passengers->AddComponent<Dron::PassengersController>();
    for (Dron::SpawnPoint* point : BuildSpawnPoints(*p.city)) {
        p.passengers->SpawnPlaces.push_back(point);
        TargetBeam::AddTo(*point, p.city->Ceiling() + kBeamOverCeiling);
    }
    TargetArrow* arrow =
        TargetArrow::Build(p.screen.canvas, p.passengers, &p.rig.root->transform());
    // The panels answer first; the way on shows once they are closed.
    arrow->gameObject().AddComponent<platform::CanvasGroup>();
    auto* quiet = arrow->gameObject().AddComponent<QuietUnderPanels>();
    quiet->Ask = p.screen.ask;
    quiet->Finish = p.screen.finish;
    GameObject* poolObj = GameObject::Create("PassengersPool", &passengers->transform());
    p.pool = poolObj->AddComponent<Dron::PassengersPool>();
    AddFigureTemplates(*p.pool);
}

// The missions on the game screen's panels, the garage button's notice and the mini map.
void BuildCityMissions(CityParts& p) {
    p.missions = GameObject::Create("MissionController")->AddComponent<Dron::MissionController>();
    p.missions->MissionText = p.screen.missionLine;
    p.missions->Ask = p.screen.ask;
    p.missions->Finish = p.screen.finish;
    p.notify =
        GameObject::Create("NotificationController")->AddComponent<Dron::NotificationController>();
    p.notify->GarageButton = p.screen.garageGlow;
    p.notify->Upgrade = static_cast<platform::Behaviour*>(p.screen.upgradeBadge);
    p.miniMap = GameObject::Create("MiniMap")->AddComponent<Dron::MiniMap>();
    BuildMiniMap(*p.miniMap, p.screen.canvas, *p.city, p.rig.root->transform());
}

// The two built-in control schemes, and the keys that drive the on-screen controls (not in a
// replay: it brings the controls' recorded input itself, and keys played into them again would
// move the drone twice).
void BuildCityControls(CityParts& p, bool replay) {
    p.controls = GameObject::Create("Controls");
    GameObject* joyObj = GameObject::Create("OnScreenJoystick", &p.controls->transform());
    p.onScreen = joyObj->AddComponent<Dron::OnScreenJoystick>();
    p.onScreen->Joystik = p.screen.joystick;
    p.onScreen->ImpulseAltSlider = p.screen.altitude;
    p.onScreen->TouchArea = p.screen.lookArea;
    p.keyboard = GameObject::Create("KeyControl", &p.controls->transform())
                     ->AddComponent<Dron::KeyControl>();
    if (replay) return;
    p.keys = GameObject::Create("FlightKeys", &p.controls->transform())->AddComponent<FlightKeys>();
    p.keys->Move = p.screen.joystick;
    p.keys->Turn = p.screen.lookArea;
    p.keys->Altitude = p.screen.altitude;
}

// The manager over every part, and the buttons that switch between the game and the garage.
void BuildCityManager(CityParts& p) {
    auto* cm = GameObject::Create("ContentManager")->AddComponent<Dron::ContentManager>();
    p.manager = cm;
    cm->JView = p.rig.view;
    cm->UIStats = p.stats;
    cm->UIController = p.ui;
    cm->passController = p.passengers;
    cm->PassPool = p.pool;
    cm->missionController = p.missions;
    cm->NotifyController = p.notify;
    cm->MiniMap = p.miniMap;
    cm->ControllersList = {p.onScreen, p.keyboard};
    cm->UsingControl = Dron::ContentManager::ControlNames::OnScreenPad;
    cm->ToEnable = p.ambience;
    cm->SndHelix = p.rig.helix;
    p.screen.garageButton->onClick.Subscribe([cm] { cm->SetModeGarage(); });
    p.garage.playButton->onClick.Subscribe([cm] { cm->SetModeGame(); });
}

// The autopilot (or a replay's player), in the controller slot after the two built-in schemes.
void BuildCityAutopilot(CityParts& p, const CityRunOptions& options) {
    auto* pilot =
        GameObject::Create("Autopilot", &p.controls->transform())->AddComponent<Autopilot>();
    pilot->City = p.city;
    pilot->Passengers = p.passengers;
    pilot->Ask = p.screen.ask;
    pilot->Finish = p.screen.finish;
    pilot->TakeButton = p.screen.takeButton;
    pilot->FinishButton = p.screen.finishButton;
    pilot->Manager = p.manager;
    pilot->GarageButton = p.screen.garageButton;
    for (int i = 0; i < 3; ++i) pilot->UpgradeButtons[i] = p.garage.upgrades[i];
    for (platform::Button* swatch : p.garage.swatches) pilot->Swatches.push_back(swatch);
    pilot->ApplyButton = p.garage.applyButton;
    pilot->PlayButton = p.garage.playButton;
    pilot->Recorder = options.recorder;
    pilot->Player = options.player;
    p.manager->ControllersList.push_back(pilot);
    p.manager->UsingControl =
        static_cast<Dron::ContentManager::ControlNames>(p.manager->ControllersList.size() - 1);
}

}  // namespace

std::string CityLayoutPath() {
    return platform::Application::assetsPath() + "/city/city.layout";
}

void BuildCity(platform::Scene&, const CityRunOptions& options) {
    GameObject* cityObj = GameObject::Create("City");
    CityParts p;
    BuildCityWorld(p, cityObj, options.cars);
    BuildCityScreens(p);
    WireCityStats(p);
    BuildCityPassengers(p);
    BuildCityMissions(p);
    BuildCityControls(p, options.player != nullptr);
    BuildCityManager(p);
    if (options.autopilot || options.player) BuildCityAutopilot(p, options);
    auto* adHold = p.passengers->gameObject().AddComponent<RideAdHold>();
    adHold->Passengers = p.passengers;
    adHold->Manager = p.manager;

    BuildCityPause(p.manager, p.screen.canvas);
    CityHandle& handle = *p.handle;
    handle.manager = p.manager;
    handle.passengers = p.passengers;
    handle.keys = p.keys;
    handle.groupAtStart = options.groupAtStart;
    AddOfferMarks(handle, p.screen, p.garage);
    handle.bonuses = BuildBonuses(p.garage.canvas, p.rig.view->dronData.get());
    if (options.report) cityObj->AddComponent<EconomyReport>();
    if (OfferScreen::Instance) OfferScreen::Instance->city = p.manager;
    CheckCityWiring(handle);
    if (options.built) options.built(handle);
}

}  // namespace content
