/*
 * Decides which offer window a request shows. Awake counts the session and claims the single
 * instance, then Start runs Init, which subscribes to the hub and takes the schedule from the
 * component on the same object. A request passes the cooldown check, goes to the start window the
 * first time and to the cycle afterwards, and ends in Show, which hands the window back to the
 * hub. The stored session number selects the slot in both schedule lists.
 */
#include "remote/interstitial/InterstitialManager.h"

#include <climits>
#include <cstdint>

#include "platform/base/ClassState.h"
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
    // A later manager leaves before the count below, so loading its scene again does not add a
    // session.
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
    // The handlers capture this, so they have to be gone before the object is.
    InterstitialEventManager::onShowInterstitial.Unsubscribe(showToken_);
    InterstitialEventManager::onTestShowInterstitial.Unsubscribe(testShowToken_);
    InterstitialEventManager::onResetCycle.Unsubscribe(resetToken_);
    showToken_ = testShowToken_ = resetToken_ = 0;
}

void InterstitialManager::Init(bool status) {
    // Only the process' manager initializes, and only once.
    if (!status || initDone_ || instance.get() != this) return;
    initDone_ = true;

    showToken_ =
        InterstitialEventManager::onShowInterstitial.Subscribe([this] { ShowInterstitial(); });
    testShowToken_ = InterstitialEventManager::onTestShowInterstitial.Subscribe(
        [this] { TestShowInterstitial(); });
    resetToken_ = InterstitialEventManager::onResetCycle.Subscribe([this] { ResetCycle(); });

    if (auto* cycles = gameObject().GetComponent<AbstractInterstitialCyclesManager>()) {
        // Asking for the cycles makes the configuration be read if it was not yet. The lists are
        // copies taken once, so later changes in the component do not reach this manager.
        interstitialCyclesData = cycles->GetInterstitialCycles();
        startInterstitialData = cycles->GetStartInterstitialDatas();
    } else {
        interstitialCyclesData.clear();
        startInterstitialData.clear();
    }

    // An action may queue another one; it runs in this same pass.
    RovaUtils::RunQueued(onInit);
    // Set last, so an action registered while the queue runs still finds false and joins the
    // queue.
    isInited = true;
}

void InterstitialManager::ShowInterstitial() {
    if (InterstitialTimerManager::TimeIsOver()) TestShowInterstitial();
}

void InterstitialManager::TestShowInterstitial() {
    if (firstShowInterstitial) {
        ShowStartInterstitial();
        // Cleared even when there was no start window, so the next request goes on to the cycle.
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
    const std::vector<InterstitialDataPtr>& cycle = CurrentCycle();
    // An entry without a window is logged and passed over for the next one, at most once round
    // the ring: stopping on it would hold the whole cycle there for the rest of the launch.
    for (std::size_t tried = 0; tried < cycle.size(); ++tried) {
        // The index may rest one past the end after the last window, or lie outside a cycle of
        // another length; it is brought back to 0 when read.
        if (currentInterstitialDatas < 0 ||
            static_cast<std::size_t>(currentInterstitialDatas) >= cycle.size())
            currentInterstitialDatas = 0;
        const InterstitialDataPtr& entry =
            cycle[static_cast<std::size_t>(currentInterstitialDatas)];
        // Advanced before Show, so a cycle reset raised by a listener during Show is not undone.
        // With the cycle [A, no window, C] and index 1, the gap is logged, C is shown and the
        // index ends at 3, which wraps to A on the next request.
        ++currentInterstitialDatas;
        if (entry && entry->interstitialWindow) {
            Show(entry);
            return;
        }
        platform::Debug::LogError("Нет окна на элементе цикла");
    }
}

void InterstitialManager::ResetCycle() {
    currentInterstitialDatas = 0;
}

std::size_t InterstitialManager::SessionSlot(std::size_t count) {
    // Wide arithmetic and a non-negative remainder: a stored 0 or a negative count (a cleared
    // or damaged store) still picks a slot inside the list.
    const std::int64_t n = static_cast<std::int64_t>(count);
    // Sessions count from 1: with 3 slots, sessions 1, 2, 3, 4 give 0, 1, 2, 0, and a stored 0
    // gives (-1 + 3) % 3 = 2. The count must not be 0, so both callers test for an empty list
    // first.
    const std::int64_t slot = ((static_cast<std::int64_t>(Session()) - 1) % n + n) % n;
    return static_cast<std::size_t>(slot);
}

const std::vector<InterstitialDataPtr>& InterstitialManager::CurrentCycle() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<InterstitialDataPtr> none;
    if (interstitialCyclesData.empty()) return none;
    return interstitialCyclesData[SessionSlot(interstitialCyclesData.size())].interstitialData();
}

InterstitialDataPtr InterstitialManager::StartWindow() const {
    if (startInterstitialData.empty()) return nullptr;
    return startInterstitialData[SessionSlot(startInterstitialData.size())].interstitialData;
}

void InterstitialManager::Show(const InterstitialDataPtr& data) {
    if (!data || !data->interstitialWindow) return;
    // Set before the request is raised, so listeners already find the new window data here.
    currentInterstitialData = data;
    InterstitialEventManager::ActivateInterstitialWindow(data->interstitialWindow.get(), true);
}

// The session count in the preferences is left alone; only the static state is cleared.
void InterstitialManager::Reset() {
    instance.reset();
    onInit.clear();
    currentInterstitialData.reset();
    isInitedObject = false;
    isInited = false;
}
[[maybe_unused]] const bool kInterstitialManagerStateRegistered =
    platform::ClassState::Register("InterstitialManager", &InterstitialManager::Reset);

}  // namespace GameDev::InterstitialManager
