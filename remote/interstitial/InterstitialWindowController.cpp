/*
 * Turns the hub's show and close signals into window instances on screen, at most one current at a
 * time. Show takes a hidden instance with the same id from windowPool or copies the template, then
 * makes it current. Close hides the current instance and puts it back in windowPool.
 * interstitialWindowInPool keeps the entries whether shown or hidden, which is how Close
 * recognises an id.
 */
#include "remote/interstitial/InterstitialWindowController.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialWindow.h"

namespace GameDev::InterstitialManager {

namespace {

// The entry can outlive its object, so a non-null entry alone proves nothing; the reference inside
// it is tested too.
bool Alive(const std::shared_ptr<WindowPool>& entry) {
    return entry && entry->interstitialWindow;
}

}  // namespace

void InterstitialWindowController::OnEnable() {
    token_ = InterstitialEventManager::onActivateInterstitialWindow.Subscribe(
        [this](InterstitialWindow* window, bool status) {
            ActivateInterstitialWindow(window, status);
        });
}

void InterstitialWindowController::OnDisable() {
    // The subscribed callback holds a bare this, so it must be gone before the controller is.
    InterstitialEventManager::onActivateInterstitialWindow.Unsubscribe(token_);
    token_ = 0;
}

void InterstitialWindowController::ActivateInterstitialWindow(InterstitialWindow* window,
                                                              bool status) {
    if (!window) {
        platform::Debug::LogError("Вызов пустого окна");
        return;
    }
    if (status)
        Show(*window);
    else
        Close(*window);
}

void InterstitialWindowController::Show(InterstitialWindow& window) {
    // A current entry whose instance was destroyed does not count as open, so the show goes on and
    // replaces it.
    if (Alive(currentInterstitialWindow)) return;

    // An instance destroyed behind the controller's back cannot be shown again: forget it.
    auto dead = [](const std::shared_ptr<WindowPool>& entry) { return !Alive(entry); };
    std::erase_if(windowPool, dead);
    std::erase_if(interstitialWindowInPool, dead);

    auto pooled = std::find_if(windowPool.begin(), windowPool.end(),
                               [&](const auto& entry) { return entry->Id == window.id; });
    if (pooled != windowPool.end()) {
        currentInterstitialWindow = *pooled;
        // The entry leaves only the list of hidden instances. It stays in
        // interstitialWindowInPool, so a later Close still finds its id.
        windowPool.erase(pooled);
        currentInterstitialWindow->interstitialWindow->SetActive(true);
        InterstitialEventManager::InterstitialWindowShown(&window, true);
        return;
    }
    std::shared_ptr<WindowPool> entry = Instantiate(window);
    if (!entry) return;
    currentInterstitialWindow = entry;
    interstitialWindowInPool.push_back(entry);
    entry->interstitialWindow->SetActive(true);
    InterstitialEventManager::InterstitialWindowShown(&window, true);
}

void InterstitialWindowController::Close(InterstitialWindow& window) {
    const bool known = std::any_of(interstitialWindowInPool.begin(), interstitialWindowInPool.end(),
                                   [&](const auto& entry) { return entry->Id == window.id; });
    // An id that has no instance closes nothing, even while another window is open.
    if (!known || !currentInterstitialWindow) return;
    if (Alive(currentInterstitialWindow))
        currentInterstitialWindow->interstitialWindow->SetActive(false);
    // The instance hidden is the current one, whichever known id asked: pooling the entry of
    // the id asked would list it twice and lose the hidden instance for good.
    if (std::find(windowPool.begin(), windowPool.end(), currentInterstitialWindow) ==
        windowPool.end())
        windowPool.push_back(currentInterstitialWindow);
    // Cleared before the announcement, so a listener that answers the close by asking for another
    // window is not turned away by the check at the top of Show.
    currentInterstitialWindow.reset();
    InterstitialEventManager::InterstitialWindowShown(&window, false);
}

std::shared_ptr<WindowPool> InterstitialWindowController::Instantiate(
    const InterstitialWindow& window) {
    platform::GameObject* instance =
        window.windowTemplate.valid() ? window.windowTemplate.Instantiate(&transform()) : nullptr;
    if (!instance) {
        platform::Debug::LogError("InterstitialWindowController: the window \"" + window.id +
                                  "\" has no template to copy");
        return nullptr;
    }
    instance->name(window.id);
    auto entry = std::make_shared<WindowPool>();
    entry->Id = window.id;
    entry->interstitialWindow = instance;
    return entry;
}

}  // namespace GameDev::InterstitialManager
