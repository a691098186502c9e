/*
 * Builds a canvas with a title, a status line, a fill bar and two readouts, and attaches a
 * component that rewrites them when the downloader's static events fire. Awake keeps one token per
 * event and OnDestroy gives each back, because the events outlive the screen while the handlers
 * capture this. The texts come from keys through Framework, which also fills in the value.
 */
#include "content/BundleLoadingScreen.h"

#include <string>

#include "content/ScreenParts.h"
#include "localization/Localizator.h"
#include "platform/base/Text.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "startup/CustomResourcesManagerAssetBundles.h"

namespace content {

namespace {

using Downloader = CustomCode::CustomResourcesManagerAssetBundles;

// A framework text with its one argument ("{0}") filled in.
std::string Framework(const char* key, const std::string& argument = "") {
    std::string text = Localizator::GetString(key);
    // Called without an argument, this replaces a "{0}" in the text with nothing.
    platform::ReplaceAll(text, "{0}", argument);
    return text;
}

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
    // Adding 0.5 before the cast rounds to the nearest whole per cent: 0.426 becomes 43.1 and
    // shows 43, where the cast alone would show 42.
    if (status)
        status->text(Framework("loading_bundle_progress",
                               std::to_string(static_cast<int>(progress * 100.0f + 0.5f))));
    SetLoadingBar(fill.get(), progress);
}

void BundleLoadingScreen::ShowSpeed(const std::string& text) {
    if (speed) speed->text(Framework("loading_bundle_speed", text));
}

void BundleLoadingScreen::ShowTime(const std::string& text) {
    if (timeLeft) timeLeft->text(Framework("loading_bundle_remaining", text));
}

void BuildBundleLoadingScreen() {
    const LoadingLayout layout = BuildLoadingLayout("BundleLoadingCanvas", "", "");
    layout.title->text(Framework("loading_title"));
    layout.status->text(Framework("loading_bundle_check"));
    const platform::Color readout{0.88f, 0.92f, 1.0f, 1};
    platform::Text* speed =
        Label(Element("Speed", layout.canvas, {0.5f, 0.5f}, {-240, -200}, {460, 60}), "Text", "",
              32, readout);
    platform::Text* timeLeft =
        Label(Element("TimeLeft", layout.canvas, {0.5f, 0.5f}, {240, -200}, {460, 60}), "Text", "",
              32, readout);

    // The fields are filled in only after the component exists, which is why the handlers check
    // each text before writing to it.
    auto* screen = layout.canvas->AddComponent<BundleLoadingScreen>();
    screen->fill = layout.fill;
    screen->status = layout.status;
    screen->speed = speed;
    screen->timeLeft = timeLeft;
}

}  // namespace content
