/*
 * Counts launches and uses the count to choose which start window and which cycle this launch
 * shows. Awake settles which manager survives and saves the count; Init then subscribes to the
 * hub, copies the schedule from the component beside it and releases the waiting actions. A
 * request passes the cooldown check, then goes to the start window once and to the cycle
 * afterwards, and both end in Show, which signals the hub.
 */
#include "remote/interstitial/InterstitialManager.h"

#include <climits>
#include <cstdint>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "remote/interstitial/AbstractInterstitialCyclesManager.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialTimerManager.h"
#include "sdk/core/SingleInstance.h"
#include "sdk/core/WaitingActions.h"

namespace GameDev::InterstitialManager {

void InterstitialManager::OnInitHandler(std::function<void()> action) {
    RovaUtils::RunOrQueue(isInited, onInit, std::move(action));
}

int InterstitialManager::Session() {
    return platform::Prefs::GetInt(sessionKey, 0);
}

void InterstitialManager::Awake() {
    // A duplicate leaves before the count is touched, so loading a scene with another manager does
    // not count as a launch.
    if (isInitedObject) {
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    isInitedObject = true;
    // A store that holds the largest int already starts the count again rather than overflow.
    const std::int64_t next = static_cast<std::int64_t>(Session()) + 1;
    platform::Prefs::SetInt(sessionKey, next > INT_MAX ? 1 : static_cast<int>(next));
    platform::Prefs::Save();
    RovaUtils::KeepFirstInstance(this, instance);
}

void InterstitialManager::Start() {
    Init(true);
}

void InterstitialManager::OnDestroy() {
    // The handlers capture this; left subscribed, they would be called on a destroyed manager.
    InterstitialEventManager::onShowInterstitial.Unsubscribe(showToken_);
    InterstitialEventManager::onTestShowInterstitial.Unsubscribe(testShowToken_);
    InterstitialEventManager::onResetCycle.Unsubscribe(resetToken_);
    showToken_ = testShowToken_ = resetToken_ = 0;
}

void InterstitialManager::Init(bool status) {
    // Only the process' manager initializes, and only once.
    if (!status || initDone_ || instance.get() != this) return;
    // Set before the waiting actions run, so an action that calls Init(true) again cannot
    // subscribe a second time.
    initDone_ = true;

    showToken_ =
        InterstitialEventManager::onShowInterstitial.Subscribe([this] { ShowInterstitial(); });
    testShowToken_ = InterstitialEventManager::onTestShowInterstitial.Subscribe(
        [this] { TestShowInterstitial(); });
    resetToken_ = InterstitialEventManager::onResetCycle.Subscribe([this] { ResetCycle(); });

    if (auto* cycles = gameObject().GetComponent<AbstractInterstitialCyclesManager>()) {
        // The lists are returned by value, so later changes to the component's own lists don't
        // reach this manager.
        interstitialCyclesData = cycles->GetInterstitialCycles();
        startInterstitialData = cycles->GetStartInterstitialDatas();
    } else {
        interstitialCyclesData.clear();
        startInterstitialData.clear();
    }

    // An action may queue another one; it runs in this same pass.
    RovaUtils::RunQueued(onInit);
    isInited = true;
}

void InterstitialManager::ShowInterstitial() {
    // A request refused here leaves firstShowInterstitial true, so the start window still comes
    // first once the cooldown is over.
    if (InterstitialTimerManager::TimeIsOver()) TestShowInterstitial();
}

void InterstitialManager::TestShowInterstitial() {
    if (firstShowInterstitial) {
        ShowStartInterstitial();
        // Falls even when the session had no start window: that request shows nothing and the next
        // accepted one goes to the cycle.
        firstShowInterstitial = false;
    } else {
        ShowCycle();
    }
}

void InterstitialManager::ShowStartInterstitial() {
    const InterstitialDataPtr start = StartWindow();
    if (!start) {
        InterstitialTimerManager::AddTime(NO_START_COOLDOWN);
        return;
    }
    Show(start);
}

void InterstitialManager::ShowCycle() {
    const std::vector<InterstitialDataPtr> cycle = CurrentCycle();
    if (cycle.empty()) return;
    // The position may stand one past the end after the last window. In a cycle of 3 it runs 0, 1,
    // 2, becomes 3, and the next request brings it back to 0.
    if (currentInterstitialDatas < 0 ||
        static_cast<std::size_t>(currentInterstitialDatas) >= cycle.size())
        currentInterstitialDatas = 0;
    const InterstitialDataPtr& entry = cycle[static_cast<std::size_t>(currentInterstitialDatas)];
    if (!entry || !entry->interstitialWindow) {
        platform::Debug::LogError("Нет окна на элементе цикла");
        return;
    }
    Show(entry);
    ++currentInterstitialDatas;
}

void InterstitialManager::ResetCycle() {
    currentInterstitialDatas = 0;
}

// With count 3, session 1 gives slot 0, session 3 slot 2 and session 4 slot 0 again; a stored 0
// gives (-1 + 3) % 3 = 2. A count of 0 would divide by zero, so both callers return early on an
// empty list.
std::size_t InterstitialManager::SessionSlot(std::size_t count) {
    // Wide arithmetic and a non-negative remainder: a stored 0 or a negative count (a cleared
    // or damaged store) still picks a slot inside the list.
    const std::int64_t n = static_cast<std::int64_t>(count);
    const std::int64_t slot = ((static_cast<std::int64_t>(Session()) - 1) % n + n) % n;
    return static_cast<std::size_t>(slot);
}

// Cycles and start windows rotate separately, each by its own list length: with 2 cycles and 3
// starts, session 4 takes cycle slot 1 and start slot 0.
std::vector<InterstitialDataPtr> InterstitialManager::CurrentCycle() const {
    if (interstitialCyclesData.empty()) return {};
    return interstitialCyclesData[SessionSlot(interstitialCyclesData.size())].interstitialData;
}

InterstitialDataPtr InterstitialManager::StartWindow() const {
    if (startInterstitialData.empty()) return nullptr;
    return startInterstitialData[SessionSlot(startInterstitialData.size())].interstitialData;
}

void InterstitialManager::Show(const InterstitialDataPtr& data) {
    if (!data || !data->interstitialWindow) return;
    // Set before the signal, so a listener that asks for CurrentInterstitialData gets the window
    // being shown.
    currentInterstitialData = data;
    InterstitialEventManager::ActivateInterstitialWindow(data->interstitialWindow.get(), true);
}

// Only the static state goes; the saved launch count stays, so the next manager counts on from it.
void InterstitialManager::Reset() {
    instance.reset();
    onInit.clear();
    currentInterstitialData.reset();
    isInitedObject = false;
    isInited = false;
}

}  // namespace GameDev::InterstitialManager
