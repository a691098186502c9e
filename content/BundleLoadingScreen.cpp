#include "content/BundleLoadingScreen.h"

#include <algorithm>
#include <string>

#include "content/BundleLoadingTexts.h"
#include "content/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "startup/CustomResourcesManagerAssetBundles.h"

namespace content {

namespace {

using Downloader = CustomCode::CustomResourcesManagerAssetBundles;
using platform::GameObject;

constexpr float kBarWidth = 900;
constexpr float kBarHeight = 28;

}  // namespace

void BundleLoadingScreen::Awake() {
    progressToken_ = Downloader::loadingProgress.Subscribe([this](float p) { ShowProgress(p); });
    speedToken_ = Downloader::loadingSpeed.Subscribe([this](std::string s) { ShowSpeed(s); });
    timeToken_ = Downloader::loadingTime.Subscribe([this](std::string t) { ShowTime(t); });
}

void BundleLoadingScreen::OnDestroy() {
    Downloader::loadingProgress.Unsubscribe(progressToken_);
    Downloader::loadingSpeed.Unsubscribe(speedToken_);
    Downloader::loadingTime.Unsubscribe(timeToken_);
}

void BundleLoadingScreen::ShowProgress(float progress) {
    if (status) status->text(bundle_texts::DOWNLOADING.english);
    if (!fill) return;
    const float shown = std::clamp(progress, 0.0f, 1.0f);
    if (auto* rect = fill->GetComponent<platform::RectTransform>())
        rect->Place({0, 0.5f}, {width * shown / 2, 0}, {width * shown, kBarHeight});
}

void BundleLoadingScreen::ShowSpeed(const std::string& text) {
    if (speed) speed->text(bundle_texts::SPEED.english + text);
}

void BundleLoadingScreen::ShowTime(const std::string& text) {
    if (timeLeft) timeLeft->text(bundle_texts::TIME_LEFT.english + text);
}

void BuildBundleLoadingScreen() {
    GameObject* canvasObj = GameObject::Create("BundleLoadingCanvas");
    canvasObj->AddComponent<platform::Canvas>();
    canvasObj->AddComponent<platform::RectTransform>()->Stretch();
    Panel(canvasObj, {0.07f, 0.11f, 0.20f, 1}, 0);
    Label(Element("Title", canvasObj, {0.5f, 0.5f}, {0, 120}, {1200, 180}), "Text", "", 120,
          {1.0f, 0.80f, 0.16f, 1})
        ->text(bundle_texts::TITLE.english);
    platform::Text* status = Label(Element("Status", canvasObj, {0.5f, 0.5f}, {0, -40}, {1200, 80}),
                                   "Text", "", 40, {0.88f, 0.92f, 1.0f, 1});
    status->text(bundle_texts::CHECKING.english);
    GameObject* track =
        Element("Progress", canvasObj, {0.5f, 0.5f}, {0, -130}, {kBarWidth, kBarHeight});
    Panel(track, {1, 1, 1, 0.15f}, kBarHeight / 2);
    GameObject* fill = Element("Fill", track, {0, 0.5f}, {0, 0}, {0, kBarHeight});
    Panel(fill, {1.0f, 0.80f, 0.16f, 1}, kBarHeight / 2);
    platform::Text* speed =
        Label(Element("Speed", canvasObj, {0.5f, 0.5f}, {-240, -200}, {460, 60}), "Text", "", 32,
              {0.88f, 0.92f, 1.0f, 1});
    platform::Text* timeLeft =
        Label(Element("TimeLeft", canvasObj, {0.5f, 0.5f}, {240, -200}, {460, 60}), "Text", "", 32,
              {0.88f, 0.92f, 1.0f, 1});

    auto* screen = canvasObj->AddComponent<BundleLoadingScreen>();
    screen->fill = fill;
    screen->status = status;
    screen->speed = speed;
    screen->timeLeft = timeLeft;
    screen->width = kBarWidth;
}

}  // namespace content
