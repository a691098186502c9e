#pragma once
// Case conversion of UTF-8 text that does not depend on the device's locale.
#include <string>
#include <string_view>

// The text with every letter in upper case: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic letters are mapped; everything else (and broken sequences) is kept as it is.
std::string ToUpperInvariant(std::string_view text);
// The text with every letter in lower case, over the same letters as ToUpperInvariant.
std::string ToLowerInvariant(std::string_view text);
// The text in lower case except its first character, which is in upper case.
std::string FirstToUpperInvariant(std::string_view text);
