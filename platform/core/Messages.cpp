/*
 * Holds messages in one mutex-guarded queue until Deliver hands them, in the order sent, to
 * GameObject::DeliverMessage.
 */
#include "platform/core/Messages.h"

#include <deque>
#include <mutex>

#include "platform/core/GameObject.h"

namespace platform {

namespace {
struct Pending {
    std::string object, method, text;
};
std::mutex g_mutex;
std::deque<Pending> g_queue;
}  // namespace

void Messages::Send(const std::string& objectName, const std::string& method,
                    const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back({objectName, method, text});
}

int Messages::Deliver() {
    std::deque<Pending> batch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Taking the whole queue under the lock and delivering outside it lets a receiver call
        // Send without deadlocking; what it sends waits for the next Deliver.
        batch.swap(g_queue);
    }
    for (auto& m : batch) GameObject::DeliverMessage(m.object, m.method, m.text);
    return static_cast<int>(batch.size());
}

void Messages::Clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.clear();
}

}  // namespace platform
