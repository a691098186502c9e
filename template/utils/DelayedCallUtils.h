#pragma once
// Delayed and repeating actions that run as routines on a scene component and stop with it.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Template {

class DelayedCallUtils {
  public:
    // Runs action once, delay seconds from now: game seconds, or unscaled frame time when
    // ignoreTimescale (so it also runs while the time scale is 0).
    static platform::RoutineHandle InvokeAction(platform::Behaviour* behaviour, float delay,
                                                std::function<void()> action, bool ignoreTimescale);
    // Waits delay, then forever waits repeatTime and runs action: the first run comes after
    // delay + repeatTime. One per behaviour: a second one throws std::invalid_argument.
    static platform::RoutineHandle IvokeActionRepeating(platform::Behaviour* behaviour, float delay,
                                                        float repeatTime,
                                                        std::function<void()> action,
                                                        bool ignoreTimescale);
    // Stops the behaviour's repeating action; logs an error when it has none.
    static void CancelInvokeActionRepeating(platform::Behaviour* behaviour);
    // True while a repeating action is recorded for the behaviour.
    static bool HasRepeating(const platform::Behaviour* behaviour);
};

}  // namespace Template
