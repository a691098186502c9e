#pragma once
// The framework's run-once-when-ready queues (the configuration files read, the end of start-up,
// the offer scheduler's initialization): an action runs at once when the condition holds, else
// waits in the queue until the queue is run.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace RovaUtils {

using Actions = std::vector<std::function<void()>>;

// Runs action now when ready, otherwise queues it; an empty action is dropped.
inline void RunOrQueue(bool ready, Actions& queue, std::function<void()> action) {
    if (!action) return;
    if (ready)
        action();
    else
        queue.push_back(std::move(action));
}

// Runs every queued action once, in order, those queued while it runs included, and empties the
// queue.
inline void RunQueued(Actions& queue) {
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // A copy: an action that queues another may move the list.
        auto action = queue[i];
        if (action) action();
    }
    queue.clear();
}

}  // namespace RovaUtils
