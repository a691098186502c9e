#pragma once
// The error a template class raises when it is asked for something that does not exist yet
// (a record not loaded, an object not made); it says what was missing.
#include <stdexcept>
#include <string>

namespace Template {

class NullReferenceException : public std::logic_error {
  public:
    explicit NullReferenceException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Template
