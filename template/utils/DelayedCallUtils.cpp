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

Routine DelayedCall(float delay, std::function<void()> action, bool ignoreTimescale) {
    if (ignoreTimescale) {
        for (float left = delay; left >= 0;) {
            left -= Time::unscaledDeltaTime();
            co_await NextFrame{};
        }
    } else {
        co_await WaitForSeconds{delay};
    }
    if (action) action();
}

Routine RepeatingCall(float delay, float repeatTime, std::function<void()> action,
                      bool ignoreTimescale) {
    if (ignoreTimescale) {
        for (float left = delay; left >= 0;) {
            left -= Time::unscaledDeltaTime();
            co_await NextFrame{};
        }
    } else {
        co_await WaitForSeconds{delay};
    }
    for (;;) {
        if (ignoreTimescale) {
            bool waited = false;
            for (float left = repeatTime; left >= 0;) {
                left -= Time::unscaledDeltaTime();
                co_await NextFrame{};
                waited = true;
            }
            // A negative interval would otherwise repeat without ever yielding the frame.
            if (!waited) co_await NextFrame{};
        } else {
            co_await WaitForSeconds{repeatTime};
        }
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
