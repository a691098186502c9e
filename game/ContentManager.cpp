#include "game/ContentManager.h"

#include "game/ChangeAction.h"
#include "game/UIController.h"
#include "game/drone/DronData.h"
#include "game/flight/BaseController.h"
#include "game/flight/JetView.h"
#include "game/garage/ColorlPanel.h"
#include "game/garage/NotificationController.h"
#include "game/garage/UIStatsController.h"
#include "game/minimap/MiniMap.h"
#include "game/missions/MissionController.h"
#include "game/passengers/PassengersController.h"
#include "game/passengers/PassengersPool.h"
#include "platform/core/Application.h"
#include "platform/device/Screen.h"
#include "platform/prefs/Prefs.h"

namespace Dron {

void ContentManager::Start() {
    platform::Application::targetFrameRate(30);
    platform::Screen::sleepTimeout(platform::SleepTimeout::NeverSleep);
    gameMode = std::make_shared<ModeGame>();

    ColorlPanel* colorPanel = UIStats ? UIStats->colorPanel.get() : nullptr;
    if (colorPanel) {
        colorPanel->OnSelectColor.Subscribe(this, &ContentManager::HandleSelectColor);
        colorPanel->OnApplyColor.Subscribe(this, &ContentManager::HandleApplyColor);
    }
    if (missionController)
        missionController->OnModal.Subscribe(this, &ContentManager::HandleModalChange);

    if (auto* data = IDronData()) data->LoadData();

    if (JView) JView->Init(this);
    if (missionController) missionController->Init(this);
    if (colorPanel) colorPanel->Init(this);
    if (UIController) UIController->Init(this);
    if (UIStats) UIStats->Init(this);
    if (MiniMap) MiniMap->Init(this);
    if (NotifyController) NotifyController->Init(this);

    for (std::size_t i = 0; i < ControllersList.size(); ++i) {
        BaseController* c = ControllersList[i].get();
        if (!c) continue;
        if (static_cast<int>(i) == static_cast<int>(UsingControl))
            c->InitController(JView.get());
        else
            c->DisableController();
    }

    if (passController) passController->Init(PassPool.get(), this);
    SetGameMode(std::make_shared<ModeGame>());
}

void ContentManager::OnDisable() {
    if (IsFirstRun()) IsFirstRun(false);
}

IPassengersController* ContentManager::PassController() const {
    return passController.get();
}
IMissionController* ContentManager::MissionController() const {
    return missionController.get();
}
DronData::IDronData* ContentManager::IDronData() const {
    return JView ? JView->dronData.get() : nullptr;
}

BaseController* ContentManager::Controller() const {
    auto index = static_cast<std::size_t>(UsingControl);
    if (index >= ControllersList.size()) return nullptr;
    return ControllersList[index].get();
}

void ContentManager::SetGameMode(ModePtr mode) {
    gameMode = mode;
    OnChangeGameMode.Invoke(this, ChangeGameModeArgs(std::move(mode)));
}

void ContentManager::SetModeGarage() {
    SetGameMode(std::make_shared<ModeGarage>());
    ChangeAction::ChangeModeGarageHandler.Invoke();
}

void ContentManager::SetModeGame() {
    if (JView) JView->ResetColor();
    SetGameMode(std::make_shared<ModeGame>());
    ChangeAction::ChangeModeGameHandler.Invoke();
}

void ContentManager::HandleSelectColor(const void*, const SelectColorArgs& e) {
    if (JView) JView->PreviewColor(e.color);
}

void ContentManager::HandleApplyColor(const void*, const SelectColorArgs& e) {
    if (JView) JView->ChangeColor(e.color);
}

void ContentManager::HandleModalChange(const void*, const ModalShowArgs& e) {
    ModePtr announced = e.isShow ? ModePtr(std::make_shared<ModeModalWindow>())
                                 : ModePtr(std::make_shared<ModeGame>());
    OnChangeGameMode.Invoke(this, ChangeGameModeArgs(announced));
}

static bool ReadFlag(std::optional<bool>& cache, const char* key, int defaultValue) {
    if (!cache) cache = platform::Prefs::GetInt(key, defaultValue) == 1;
    return *cache;
}

static void WriteFlag(std::optional<bool>& cache, const char* key, bool value) {
    cache = value;
    platform::Prefs::SetInt(key, value ? 1 : 0);
    platform::Prefs::Save();
}

bool ContentManager::IsFirstRun() {
    return ReadFlag(isFirstRun, "IsFirstRun", 1);
}
void ContentManager::IsFirstRun(bool value) {
    WriteFlag(isFirstRun, "IsFirstRun", value);
}
bool ContentManager::IsTutorialDone() {
    return ReadFlag(isTutorialDone, "IsTutorialDone", 0);
}
void ContentManager::IsTutorialDone(bool value) {
    WriteFlag(isTutorialDone, "IsTutorialDone", value);
}
void ContentManager::ResetFlagCache() {
    isFirstRun.reset();
    isTutorialDone.reset();
}

}  // namespace Dron
