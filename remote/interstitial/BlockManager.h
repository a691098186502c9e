#pragma once
// Blocks the screen while a delayed mark waits for its window: CallBlock() makes every enabled
// block manager raise OnActivateBlock(true) and, duration seconds of real time later,
// OnActivateBlock(false). The game's blocking overlays listen to OnActivateBlock.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace GameDev::InterstitialManager {

class BlockManager : public platform::Behaviour {
  public:
    // Raises the block signal on every enabled block manager for its duration.
    static void CallBlock();
    // Drops every listener (in-process tests).
    static void Reset();

    // While enabled: answers CallBlock.
    void OnEnable() override;
    void OnDisable() override;

    // Raises OnActivateBlock(status).
    void ActivateBlock(bool status);

    // true when the block starts, false when it ends.
    static inline platform::Event<bool> OnActivateBlock;
    // Raised by CallBlock.
    static inline platform::Event<> OnCallBlockOnDuration;

    // Scene: seconds of real time the block lasts.
    float duration = 1;

  private:
    platform::Routine Block();

    platform::EventToken token_ = 0;
};

}  // namespace GameDev::InterstitialManager
