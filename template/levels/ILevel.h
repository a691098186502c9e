#pragma once
// One level of the ordered list.
#include <string>
#include <vector>

namespace Template {

class IState;

class ILevel {
  public:
    virtual ~ILevel() = default;
    virtual IState* State() const = 0;
    virtual void State(IState* value) = 0;
    // The first following level, or null.
    virtual ILevel* NextLevel() const = 0;
    // Replaces the following levels.
    virtual void SetNextLevel(std::vector<ILevel*> transitions) = 0;
    // The stored name of the level's state.
    virtual std::string Serialize() const = 0;
    // Takes the registered state of that name (an unknown one throws "Key Not Found In
    // Manager!").
    virtual void Deserialize(const std::string& value) = 0;
};

}  // namespace Template
