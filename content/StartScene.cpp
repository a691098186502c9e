#include "content/StartScene.h"

#include <algorithm>

#include "content/CityBonuses.h"
#include "content/OfferWindows.h"
#include "content/ScreenParts.h"
#include "game/StartGame.h"
#include "platform/core/GameObject.h"

namespace content {

using platform::GameObject;

void LoadingScreen::Update() {
    // The first frame is drawn before anything may block.
    if (frames_ < 2) {
        ++frames_;
        if (frames_ == 2) BuildOffers({options.recorder, options.player});
    }
    const bool offersBuilt = frames_ == 2;
    if (!fill) return;
    const float done = start ? std::clamp(start->Progress(), 0.0f, 1.0f) : 0.0f;
    // Half of the bar is the city's load; the rest fills once the scheduler is ready.
    SetLoadingBar(fill.get(), 0.1f + 0.5f * done + (offersBuilt ? 0.4f : 0.0f));
}

void BuildStartScene(platform::Scene&, const CityRunOptions& options,
                     const std::string& firstScene) {
    const LoadingLayout layout =
        BuildLoadingLayout("LoadingCanvas", "loading_title", "loading_text");
    GameObject* startObj = GameObject::Create("StartGame");
    auto* start = startObj->AddComponent<Dron::StartGame>();
    start->sceneName = firstScene;
    auto* screen = layout.canvas->AddComponent<LoadingScreen>();
    screen->start = start;
    screen->fill = layout.fill;
    screen->options = options;
    // The world clock is asked while the city loads; the garage's bonuses wait for it.
    StartWorldClock();
}

}  // namespace content
