#pragma once
// Shows offer windows one at a time: the first show of a window makes an instance of its
// template under the controller (named with the window's id); closing hides the instance and
// keeps it for the next show of that id.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace GameDev::InterstitialManager {

class InterstitialWindow;

// One window instance and the id of the window it was made from.
class WindowPool {
  public:
    std::string Id;
    platform::Ref<platform::GameObject> interstitialWindow;
};

class InterstitialWindowController : public platform::Behaviour {
  public:
    // While enabled: follows the hub's show and close signal.
    void OnEnable() override;
    void OnDisable() override;

    // Shows (status true) or closes (false) window; a show while a window is open is ignored.
    // What it puts on screen or takes off is announced on the hub's onInterstitialWindowShown.
    void ActivateInterstitialWindow(InterstitialWindow* window, bool status);

    // Every instance made so far.
    std::vector<std::shared_ptr<WindowPool>> interstitialWindowInPool;
    // The hidden instances ready for reuse.
    std::vector<std::shared_ptr<WindowPool>> windowPool;
    // The instance shown, or none.
    std::shared_ptr<WindowPool> currentInterstitialWindow;

  private:
    void Show(InterstitialWindow& window);
    void Close(InterstitialWindow& window);
    // A new instance of the window's template, or none (logged) when it has no template.
    std::shared_ptr<WindowPool> Instantiate(const InterstitialWindow& window);

    platform::EventToken token_ = 0;
};

}  // namespace GameDev::InterstitialManager
