/*
 * Passes requests and screen changes between senders and listeners through static events, so
 * neither side holds the other. Each raising method calls its listeners directly and does nothing
 * when there are none.
 */
#include "remote/interstitial/InterstitialEventManager.h"

#include "platform/base/ClassState.h"
#include "remote/interstitial/InterstitialWindow.h"

namespace GameDev::InterstitialManager {

void InterstitialEventManager::ShowInterstitial() {
    if (onShowInterstitial.HasListeners()) onShowInterstitial.Invoke();
}

void InterstitialEventManager::ShowTestInterstitial() {
    if (onTestShowInterstitial.HasListeners()) onTestShowInterstitial.Invoke();
}

void InterstitialEventManager::ResetCycle() {
    if (onResetCycle.HasListeners()) onResetCycle.Invoke();
}

void InterstitialEventManager::ActivateInterstitialWindow(InterstitialWindow* window, bool status) {
    if (onActivateInterstitialWindow.HasListeners())
        onActivateInterstitialWindow.Invoke(window, status);
}

void InterstitialEventManager::InterstitialWindowShown(InterstitialWindow* window, bool shown) {
    if (onInterstitialWindowShown.HasListeners()) onInterstitialWindowShown.Invoke(window, shown);
}

// Drops the interstitial manager's subscriptions too, and that manager subscribes just once, in
// Init.
void InterstitialEventManager::Reset() {
    onShowInterstitial.Clear();
    onTestShowInterstitial.Clear();
    onResetCycle.Clear();
    onActivateInterstitialWindow.Clear();
    onInterstitialWindowShown.Clear();
}
[[maybe_unused]] const bool kInterstitialEventManagerStateRegistered =
    platform::ClassState::Register("InterstitialEventManager", &InterstitialEventManager::Reset);

// A window asks for its own showing or closing through the same event as the buttons, so listeners
// need not tell the two apart.
void InterstitialWindow::ActivateInterstitialWindow(bool status) {
    InterstitialEventManager::ActivateInterstitialWindow(this, status);
}

}  // namespace GameDev::InterstitialManager
