#pragma once
// The one hub of offer windows: requests for a window, cycle resets and the show/close signal
// go through here, so windows, marks, buttons, the game and the analytics never know each other.
#include "platform/core/Event.h"

namespace GameDev::InterstitialManager {

class InterstitialWindow;

class InterstitialEventManager {
  public:
    // A window is wanted (the cooldown applies).
    static inline platform::Event<> onShowInterstitial;
    // A window is wanted now, whatever the cooldown.
    static inline platform::Event<> onTestShowInterstitial;
    // The current cycle starts again at its first window.
    static inline platform::Event<> onResetCycle;
    // A window is to be shown (true) or closed (false). A request: it may show nothing.
    static inline platform::Event<InterstitialWindow*, bool> onActivateInterstitialWindow;
    // A window controller has put a window on screen (true) or taken it off (false). What
    // follows the screen (the game's mute) listens here, so a request that shows nothing (a
    // window without a template, a window already up, no controller) changes nothing.
    static inline platform::Event<InterstitialWindow*, bool> onInterstitialWindowShown;

    // Each raises its event when it has listeners.
    static void ShowInterstitial();
    static void ShowTestInterstitial();
    static void ResetCycle();
    static void ActivateInterstitialWindow(InterstitialWindow* window, bool status);
    static void InterstitialWindowShown(InterstitialWindow* window, bool shown);

    // Drops every listener (in-process tests).
    static void Reset();
};

}  // namespace GameDev::InterstitialManager
