#pragma once
// Small text helpers every layer may use.
#include <string>

namespace platform {

// Replaces every occurrence of from (not empty) in text with to, left to right; what a
// replacement puts in is not searched again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);

}  // namespace platform
