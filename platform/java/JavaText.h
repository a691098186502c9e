#pragma once
// Text between our UTF-8 and Java's UTF-16. Plain JNI string calls speak "modified UTF-8",
// which splits characters outside the BMP and mangles NULs, so the bridges convert themselves.
#include <string>
#include <string_view>

namespace platform {

// UTF-8 to UTF-16; each malformed byte sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace platform
