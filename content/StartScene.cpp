#include "content/StartScene.h"

#include <algorithm>

#include "content/CityBonuses.h"
#include "content/OfferWindows.h"
#include "content/ScreenParts.h"
#include "game/StartGame.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content {

using platform::Color;
using platform::GameObject;

namespace {
constexpr float kBarWidth = 900;
constexpr float kBarHeight = 28;
}  // namespace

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
    const float shown = 0.1f + 0.5f * done + (offersBuilt ? 0.4f : 0.0f);
    auto* rect = fill->GetComponent<platform::RectTransform>();
    if (rect) rect->Place({0, 0.5f}, {width * shown / 2, 0}, {width * shown, kBarHeight});
}

void BuildStartScene(platform::Scene&, const CityRunOptions& options) {
    GameObject* canvasObj = GameObject::Create("LoadingCanvas");
    canvasObj->AddComponent<platform::Canvas>();
    canvasObj->AddComponent<platform::RectTransform>()->Stretch();
    Panel(canvasObj, {0.07f, 0.11f, 0.20f, 1}, 0);
    Label(Element("Title", canvasObj, {0.5f, 0.5f}, {0, 120}, {1200, 180}), "Text", "loading_title",
          120, {1.0f, 0.80f, 0.16f, 1});
    Label(Element("Status", canvasObj, {0.5f, 0.5f}, {0, -40}, {1200, 80}), "Text", "loading_text",
          40, {0.88f, 0.92f, 1.0f, 1});
    GameObject* track =
        Element("Progress", canvasObj, {0.5f, 0.5f}, {0, -130}, {kBarWidth, kBarHeight});
    Panel(track, {1, 1, 1, 0.15f}, kBarHeight / 2);
    GameObject* fill = Element("Fill", track, {0, 0.5f}, {0, 0}, {0, kBarHeight});
    Panel(fill, {1.0f, 0.80f, 0.16f, 1}, kBarHeight / 2);

    GameObject* startObj = GameObject::Create("StartGame");
    auto* start = startObj->AddComponent<Dron::StartGame>();
    auto* screen = canvasObj->AddComponent<LoadingScreen>();
    screen->start = start;
    screen->fill = fill;
    screen->width = kBarWidth;
    screen->options = options;
    // The world clock is asked while the city loads; the garage's bonuses wait for it.
    StartWorldClock();
}

}  // namespace content
