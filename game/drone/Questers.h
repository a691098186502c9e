#pragma once
// Tags that say what a coin change was for; listeners compare the tag's exact class.
#include <memory>
#include <typeinfo>

namespace DronData {

class IQuester {
  public:
    virtual ~IQuester() = default;
};
using QuesterPtr = std::shared_ptr<const IQuester>;

class SpeedDron : public IQuester {};
class CapacityDron : public IQuester {};
class ComfortDron : public IQuester {};
class FinishQuester : public IQuester {};
class NoQuester : public IQuester {};

// True when the quester is exactly of class T (not a subclass).
template <typename T>
bool IsQuester(const QuesterPtr& q) {
    return q && typeid(*q) == typeid(T);
}

}  // namespace DronData
