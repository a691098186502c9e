/*
 * Turns one static signal into a timed block: CallBlock raises an event, an enabled instance
 * answers by starting its Block coroutine, and that coroutine announces start and end through a
 * second static event.
 */
#include "remote/interstitial/BlockManager.h"

#include "platform/base/ClassState.h"

namespace GameDev::InterstitialManager {

void BlockManager::CallBlock() {
    OnCallBlockOnDuration.Invoke();
}

void BlockManager::Reset() {
    OnActivateBlock.Clear();
    OnCallBlockOnDuration.Clear();
}
[[maybe_unused]] const bool kBlockManagerStateRegistered =
    platform::ClassState::Register("BlockManager", &BlockManager::Reset);

void BlockManager::OnEnable() {
    token_ = OnCallBlockOnDuration.Subscribe([this] { StartCoroutine(Block()); });
}

void BlockManager::OnDisable() {
    // The handler captures this, so it must not stay subscribed while the component is disabled.
    OnCallBlockOnDuration.Unsubscribe(token_);
    token_ = 0;
}

void BlockManager::ActivateBlock(bool status) {
    OnActivateBlock.Invoke(status);
}

platform::Routine BlockManager::Block() {
    ActivateBlock(true);
    // Real time: the block also ends while the game is paused.
    co_await platform::WaitForSecondsRealtime{duration};
    ActivateBlock(false);
}

}  // namespace GameDev::InterstitialManager
