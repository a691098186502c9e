#pragma once
// The form of the game's events, shared by the hub and the features that raise them.
#include "platform/core/Event.h"

namespace DronData {

// Events of the game carry their sender first.
template <typename Args>
using SenderEvent = platform::Event<const void*, const Args&>;

}  // namespace DronData
