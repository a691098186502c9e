#pragma once
// The loading screen of the start-up scene while the content bundle is looked for and
// downloaded: a progress bar that follows the downloader's progress, with its speed and
// remaining time under it. It only listens; the downloader does the work.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace content {

class BundleLoadingScreen : public platform::Component {
  public:
    platform::Ref<platform::GameObject> fill;
    platform::Ref<platform::Text> status;
    platform::Ref<platform::Text> speed;
    platform::Ref<platform::Text> timeLeft;

    // Listens to the downloader's readouts.
    void Awake() override;
    // Stops listening.
    void OnDestroy() override;

    // Progress 0..1: the bar's fill.
    void ShowProgress(float progress);
    void ShowSpeed(const std::string& text);
    void ShowTime(const std::string& text);

  private:
    platform::EventToken progressToken_{};
    platform::EventToken speedToken_{};
    platform::EventToken timeToken_{};
};

// Builds the screen on a canvas of its own in the current scene.
void BuildBundleLoadingScreen();

}  // namespace content
