/*
 * Lookups go through find, so reading an unset name gives false or 0 and adds no entry; consuming
 * a trigger erases it, so only the first reader sees it.
 */
#include "platform/render/Animator.h"

namespace platform {

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    return triggers_.erase(name) > 0;
}

}  // namespace platform
