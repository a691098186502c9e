#pragma once
// Parameters of an object's animation state machine: named bools, floats and triggers, and a
// playback speed. Components that animate the object read them each frame.
#include <map>
#include <set>
#include <string>

#include "platform/core/Component.h"

namespace platform {

class Animator : public Behaviour {
  public:
    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    // False for a parameter never set.
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    // A trigger stays set until a reader consumes it.
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool ConsumeTrigger(const std::string& name);
    // Jumps to a named state.
    void Play(const std::string& state) { state_ = state; }
    const std::string& state() const { return state_; }

  private:
    float speed_ = 1.0f;
    std::string state_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::set<std::string> triggers_;
};

}  // namespace platform
