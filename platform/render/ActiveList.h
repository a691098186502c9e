#pragma once
// The process-wide list of the active instances of one kind of component, in the order they
// became active; what the drawing backend walks each frame.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace platform {

template <typename T>
class ActiveList {
  public:
    // The listed instances, in order.
    static const std::vector<T*>& Items() {
        auto& s = S();
        if (s.gaps) Squeeze(s);
        return s.items;
    }
    // Moves t to the end when it is already listed.
    static void Add(T* t) {
        Remove(t);
        auto& s = S();
        s.slots[t] = s.items.size();
        s.items.push_back(t);
    }
    static void Remove(T* t) {
        auto& s = S();
        auto it = s.slots.find(t);
        if (it == s.slots.end()) return;
        // A city switches tens of thousands of renderers on and off at once: removal leaves a
        // hole that the next reader squeezes out, so it costs the same wherever t sits.
        s.items[it->second] = nullptr;
        s.slots.erase(it);
        // Squeezed here too once half the list is holes, so lists nobody reads stay small.
        if (++s.gaps >= 64 && s.gaps * 2 >= s.items.size()) Squeeze(s);
    }

  private:
    struct State {
        std::vector<T*> items;  // null where a removed instance was, until squeezed
        std::unordered_map<const T*, std::size_t> slots;
        std::size_t gaps = 0;
    };
    static State& S() {
        static State s;
        return s;
    }
    static void Squeeze(State& s) {
        std::size_t out = 0;
        for (T* t : s.items) {
            if (!t) continue;
            s.slots[t] = out;
            s.items[out++] = t;
        }
        s.items.resize(out);
        s.gaps = 0;
    }
};

}  // namespace platform
