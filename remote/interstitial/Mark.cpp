/*
 * Carries a mark's request from a scene object to the hub. SendMark stores the request in the
 * shared markAction, and OnInitHandler runs CallAction at once or when the manager is ready.
 * SendAction then resolves the key and asks for a window, directly or through a delayed coroutine,
 * if MarkData says the key is showing.
 */
#include "remote/interstitial/Mark.h"

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "remote/interstitial/BlockManager.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialManager.h"
#include "remote/interstitial/MarkData.h"

namespace GameDev::InterstitialManager {

void Mark::SendMark() {
    // Read before markAction is overwritten. If A and then B send before the manager is ready,
    // CallAction is queued once, for A, and finds B's request when it runs.
    const bool waiting = static_cast<bool>(markAction);
    // The mark may be gone by the time the manager is ready; its request then lapses.
    platform::Ref<Mark> self(this);
    markAction = [self] {
        if (self) self->SendAction();
    };
    if (!waiting) InterstitialManager::OnInitHandler(&Mark::CallAction);
}

void Mark::CallAction() {
    // A copy: the request may replace markAction while it runs.
    const std::function<void()> action = markAction;
    if (action) action();
    markAction = nullptr;
}

std::optional<std::string> Mark::Key() const {
    const auto& keys = MarkData::Load().InterstitialKeys;
    // With three keys, indexes 0 to 2 pass, while -1 and 3 are logged and give no key.
    if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) {
        platform::Debug::LogError("Mark \"" + name() + "\": no key at index " +
                                  std::to_string(index) + " of " + MarkData::PATH);
        return std::nullopt;
    }
    return keys[static_cast<std::size_t>(index)].key;
}

void Mark::SendAction() {
    const std::optional<std::string> key = Key();
    if (!key) return;
    if (delay > 0) {
        BlockManager::CallBlock();
        StartCoroutine(AskAfterDelay(*key));
    } else if (MarkData::Load().IsShowing(*key)) {
        InterstitialEventManager::ShowInterstitial();
    }
}

// The key is taken by value, so the coroutine owns its text across the wait, after SendAction has
// returned.
platform::Routine Mark::AskAfterDelay(std::string key) {
    co_await platform::WaitForSecondsRealtime{delay};
    // Read after the wait: the key may have been switched meanwhile.
    if (MarkData::Load().IsShowing(key)) InterstitialEventManager::ShowInterstitial();
}

void Mark::Send(const std::string& source) {
    if (MarkData::Load().IsShowing(source)) InterstitialEventManager::ShowInterstitial();
}

void Mark::Reset() {
    markAction = nullptr;
    tempSource.clear();
}
[[maybe_unused]] const bool kMarkStateRegistered =
    platform::ClassState::Register("Mark", &Mark::Reset);

void ButtonMark::Awake() {
    button_ = gameObject().GetComponent<platform::Button>();
    if (button_) token_ = button_->onClick.Subscribe([this] { SendMark(); });
}

void ButtonMark::OnDestroy() {
    // The click callback captures this, so it must not stay on a button that outlives the mark.
    if (button_) button_->onClick.Unsubscribe(token_);
    token_ = 0;
}

}  // namespace GameDev::InterstitialManager
