#pragma once
// Blocking overlays that the offer windows ask for: the game's overlays follow OnActivateBlock.
#include "platform/core/Event.h"

namespace GameDev::InterstitialManager {

class BlockManager {
  public:
    static inline platform::Event<bool> OnActivateBlock;
    static inline platform::Event<> OnCallBlockOnDuration;
};

}  // namespace GameDev::InterstitialManager
