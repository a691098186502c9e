#pragma once
// The process-wide list of the active instances of one kind of component, in the order they
// became active; what the drawing backend walks each frame.
#include <algorithm>
#include <vector>

namespace platform {

template <typename T>
class ActiveList {
  public:
    static const std::vector<T*>& Items() { return List(); }
    // Moves t to the end when it is already listed.
    static void Add(T* t) {
        Remove(t);
        List().push_back(t);
    }
    static void Remove(T* t) {
        auto& l = List();
        l.erase(std::remove(l.begin(), l.end(), t), l.end());
    }

  private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace platform
