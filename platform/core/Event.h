#pragma once
// Multicast event: handlers run synchronously in subscription order over a snapshot of the list,
// so a handler may subscribe or unsubscribe others (or itself) while the event is being raised.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the token removes it again.
    EventToken Subscribe(Handler handler) { return Add(std::move(handler), nullptr, {}); }

    // Adds obj->method as a delegate; Unsubscribe(obj, method) removes it like a delegate would.
    template <typename T, typename R, typename... P>
    EventToken Subscribe(T* obj, R (T::*method)(P...)) {
        return Add([obj, method](Args... a) { (obj->*method)(std::forward<Args>(a)...); }, obj,
                   MethodKey(method));
    }

    // Removes the handler with this token; unknown tokens are ignored.
    void Unsubscribe(EventToken token) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.token == token; });
        if (it != entries_.end()) Erase(it);
    }

    // Removes the most recently added obj->method delegate, as delegate removal does.
    template <typename T, typename R, typename... P>
    void Unsubscribe(T* obj, R (T::*method)(P...)) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto key = MethodKey(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->target == obj && it->method == key) {
                Erase(std::next(it).base());
                return;
            }
        }
    }

    // Runs every handler subscribed at the moment of the call.
    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Handler>> snapshot;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (entries_.empty()) return;
            if (!snapshot_) {
                auto list = std::make_shared<std::vector<Handler>>();
                list->reserve(entries_.size());
                for (const auto& e : entries_) list->push_back(e.handler);
                snapshot_ = std::move(list);
            }
            snapshot = snapshot_;
        }
        for (const auto& h : *snapshot) h(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    bool HasListeners() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return !entries_.empty();
    }
    std::size_t ListenerCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_.size();
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
        snapshot_.reset();
    }

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

  private:
    struct Entry {
        EventToken token;
        Handler handler;
        const void* target;
        std::vector<unsigned char> method;
    };

    template <typename M>
    static std::vector<unsigned char> MethodKey(M method) {
        std::vector<unsigned char> key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    EventToken Add(Handler handler, const void* target, std::vector<unsigned char> method) {
        std::lock_guard<std::mutex> lock(mutex_);
        EventToken token = ++lastToken_;
        entries_.push_back(Entry{token, std::move(handler), target, std::move(method)});
        snapshot_.reset();
        return token;
    }
    void Erase(typename std::vector<Entry>::iterator it) {
        entries_.erase(it);
        snapshot_.reset();
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    mutable std::shared_ptr<const std::vector<Handler>> snapshot_;
    EventToken lastToken_ = 0;
};

}  // namespace platform
