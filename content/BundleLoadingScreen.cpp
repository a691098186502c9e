#include "content/BundleLoadingScreen.h"

#include <string>

#include "content/BundleLoadingTexts.h"
#include "content/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "startup/CustomResourcesManagerAssetBundles.h"

namespace content {

namespace {

using Downloader = CustomCode::CustomResourcesManagerAssetBundles;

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
    SetLoadingBar(fill.get(), progress);
}

void BundleLoadingScreen::ShowSpeed(const std::string& text) {
    if (speed) speed->text(bundle_texts::SPEED.english + text);
}

void BundleLoadingScreen::ShowTime(const std::string& text) {
    if (timeLeft) timeLeft->text(bundle_texts::TIME_LEFT.english + text);
}

void BuildBundleLoadingScreen() {
    const LoadingLayout layout = BuildLoadingLayout("BundleLoadingCanvas", "", "");
    layout.title->text(bundle_texts::TITLE.english);
    layout.status->text(bundle_texts::CHECKING.english);
    const platform::Color readout{0.88f, 0.92f, 1.0f, 1};
    platform::Text* speed =
        Label(Element("Speed", layout.canvas, {0.5f, 0.5f}, {-240, -200}, {460, 60}), "Text", "",
              32, readout);
    platform::Text* timeLeft =
        Label(Element("TimeLeft", layout.canvas, {0.5f, 0.5f}, {240, -200}, {460, 60}), "Text", "",
              32, readout);

    auto* screen = layout.canvas->AddComponent<BundleLoadingScreen>();
    screen->fill = layout.fill;
    screen->status = layout.status;
    screen->speed = speed;
    screen->timeLeft = timeLeft;
}

}  // namespace content
