#include "template/utils/DelayedCallUtils.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "template/utils/Utils.h"

namespace Template {

using platform::NextFrame;
using platform::Routine;
using platform::Time;
using platform::WaitForSeconds;

namespace {

struct Repeating {
    platform::Ref<platform::Component> behaviour;
    platform::RoutineHandle routine;
};

// The invoke list: each behaviour's one repeating routine.
std::map<const platform::Component*, Repeating>& InvokeList() {
    static std::map<const platform::Component*, Repeating> list;
    return list;
}

// An entry whose behaviour is gone must not be mistaken for a new one at the same address.
void ForgetDestroyed() {
    auto& list = InvokeList();
    for (auto it = list.begin(); it != list.end();)
        it = it->second.behaviour ? std::next(it) : list.erase(it);
}

// Waits seconds of game time, or with ignoreTimescale counts them down by the unscaled frame
// time, one frame at a time (so it also ends while the time scale is 0).
Routine Wait(float seconds, bool ignoreTimescale) {
    if (!ignoreTimescale) {
        co_await WaitForSeconds{seconds};
        co_return;
    }
    for (float left = seconds; left >= 0;) {
        left -= Time::unscaledDeltaTime();
        co_await NextFrame{};
    }
}

Routine DelayedCall(float delay, std::function<void()> action, bool ignoreTimescale) {
    co_await Wait(delay, ignoreTimescale);
    if (action) action();
}

Routine RepeatingCall(float delay, float repeatTime, std::function<void()> action,
                      bool ignoreTimescale) {
    co_await Wait(delay, ignoreTimescale);
    // An unscaled countdown from a negative interval ends without waiting a frame, and would
    // then repeat without ever yielding one.
    const bool countdownSkipsTheFrame = ignoreTimescale && !(repeatTime >= 0);
    for (;;) {
        co_await Wait(repeatTime, ignoreTimescale);
        if (countdownSkipsTheFrame) co_await NextFrame{};
        if (action) action();
    }
}

bool CanRun(platform::Behaviour* behaviour, const char* verb) {
    if (!behaviour) {
        Utils::PrintErrorMessage(std::string("DelayedCallUtils.") + verb + ": no behaviour given");
        return false;
    }
    if (!behaviour->gameObject().activeInHierarchy()) {
        Utils::PrintErrorMessage(std::string("DelayedCallUtils.") + verb + ": " +
                                 behaviour->name() + " is inactive, the call was not started");
        return false;
    }
    return true;
}

}  // namespace

platform::RoutineHandle DelayedCallUtils::InvokeAction(platform::Behaviour* behaviour, float delay,
                                                       std::function<void()> action,
                                                       bool ignoreTimescale) {
    if (!CanRun(behaviour, "InvokeAction")) return {};
    return behaviour->StartCoroutine(DelayedCall(delay, std::move(action), ignoreTimescale));
}

platform::RoutineHandle DelayedCallUtils::IvokeActionRepeating(platform::Behaviour* behaviour,
                                                               float delay, float repeatTime,
                                                               std::function<void()> action,
                                                               bool ignoreTimescale) {
    if (!CanRun(behaviour, "IvokeActionRepeating")) return {};
    ForgetDestroyed();
    // Checked before starting, so a refused call leaves no second routine running untracked.
    if (InvokeList().count(behaviour))
        throw std::invalid_argument("An item with the same key has already been added: " +
                                    behaviour->name() + " already has a repeating invoke");
    auto handle = behaviour->StartCoroutine(
        RepeatingCall(delay, repeatTime, std::move(action), ignoreTimescale));
    InvokeList()[behaviour] = Repeating{platform::Ref<platform::Component>(behaviour), handle};
    return handle;
}

void DelayedCallUtils::CancelInvokeActionRepeating(platform::Behaviour* behaviour) {
    ForgetDestroyed();
    auto& list = InvokeList();
    auto it = list.find(behaviour);
    if (it == list.end()) {
        Utils::PrintErrorMessage("No repeating invokes found in this behaviour");
        return;
    }
    auto handle = it->second.routine;
    list.erase(it);
    behaviour->StopCoroutine(handle);
}

bool DelayedCallUtils::HasRepeating(const platform::Behaviour* behaviour) {
    ForgetDestroyed();
    return InvokeList().count(behaviour) > 0;
}

}  // namespace Template
