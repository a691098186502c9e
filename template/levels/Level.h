#pragma once
// A level with a state and at most the levels that follow it.
#include <optional>
#include <string>
#include <vector>

#include "template/levels/ILevel.h"

namespace Template {

class Level : public ILevel {
  public:
    explicit Level(IState* state) : state_(state) {}

    IState* State() const override { return state_; }
    void State(IState* value) override { state_ = value; }
    ILevel* NextLevel() const override;
    void SetNextLevel(std::vector<ILevel*> transitions) override;
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;

    // The following levels, or none.
    std::optional<std::vector<ILevel*>> Transitions;

  private:
    IState* state_;
};

}  // namespace Template
