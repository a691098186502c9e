#pragma once
// Composite formatting: "{0}" .. "{n}" in a format text stand for the arguments, "{{" and "}}"
// for literal braces.
#include <stdexcept>
#include <string>
#include <vector>

namespace Template {

// Thrown for an unbalanced brace, a malformed item or an index without an argument.
class FormatError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// format with every "{i}" replaced by args[i].
std::string FormatComposite(const std::string& format, const std::vector<std::string>& args);

}  // namespace Template
