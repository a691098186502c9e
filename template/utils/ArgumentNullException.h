#pragma once
// The error a template class raises when a required reference or action is missing; it names
// the missing argument.
#include <stdexcept>
#include <string>

namespace Template {

class ArgumentNullException : public std::invalid_argument {
  public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument("Value cannot be null: " + paramName), paramName_(paramName) {}

    // The name of the missing argument, e.g. "Back".
    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

}  // namespace Template
