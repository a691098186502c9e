#include "platform/base/Text.h"

#include <algorithm>

namespace platform {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Excerpt(const std::string& text, std::size_t maxBytes) {
    std::size_t n = std::min(text.size(), maxBytes);
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::string out = text.substr(0, n);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return n < text.size() ? out + "..." : out;
}

}  // namespace platform
