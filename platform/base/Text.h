#pragma once
// Small text helpers every layer may use.
#include <cstddef>
#include <string>

namespace platform {

// Replaces every occurrence of from (not empty) in text with to, left to right; what a
// replacement puts in is not searched again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);

// The start of outside text for a message or a log line: at most maxBytes, cut at a whole UTF-8
// character and followed by "..." when cut, control bytes shown as '?' (so a hostile file
// cannot move the cursor or clear a terminal that shows the log).
std::string Excerpt(const std::string& text, std::size_t maxBytes = 40);

}  // namespace platform
