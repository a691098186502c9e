#pragma once
// The game scene as the city content builds it, started on a manual clock with an in-memory
// settings store and no offer-window listeners left from earlier cases.
#include <string>
#include <utility>
#include <vector>

#include "content/CityHandle.h"
#include "content/Scenes.h"
#include "game/core/ContentManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "tests/support/HeadlessEngine.h"

namespace Dron::testing {

class CityFixture : public platform::HeadlessEngineTest {
  protected:
    CityFixture() : HeadlessEngineTest(1.0 / 30) {}
    void SetUp() override {
        CaptureLog();
        platform::Prefs::OpenMemory();
        GameDev::InterstitialManager::InterstitialEventManager::Reset();
        ContentManager::ResetFlagCache();
        // No first frame here: the city's first frame runs the manager's start sequence.
        platform::Time::SetClock(&clock);
        content::CityRunOptions options;
        options.built = [this](content::CityHandle& city) { manager = city.manager; };
        content::RegisterScenes(std::move(options));
    }
    // Loads the city without running a frame: its objects are awake, the manager not started.
    ContentManager* LoadCity(
        ContentManager::ControlNames control = ContentManager::ControlNames::OnScreenPad) {
        platform::SceneManager::LoadScene(content::SCENE_CITY);
        ContentManager* cm = manager.get();
        cm->UsingControl = control;
        return cm;
    }
    // Loads the city and runs its first frame, which runs the manager's start sequence.
    ContentManager* StartCity(
        ContentManager::ControlNames control = ContentManager::ControlNames::OnScreenPad) {
        ContentManager* cm = LoadCity(control);
        Frame();
        return cm;
    }
    platform::Ref<ContentManager> manager;
};

// Collects the class names of the modes cm announces from now on.
inline std::vector<std::string> Announcements(ContentManager* cm, std::vector<std::string>& out) {
    cm->OnChangeGameMode.Subscribe([&out](const void*, const ChangeGameModeArgs& e) {
        out.push_back(ModeClassName(e.GameMode()));
    });
    return out;
}

}  // namespace Dron::testing
