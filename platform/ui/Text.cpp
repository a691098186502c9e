/*
 * Plain setters for the label's stored state; a font size of 0 or -5 is kept as 1.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {

void Text::text(const std::string& value) {
    text_ = value;
}

void Text::color(const Color& value) {
    color_ = value;
}

void Text::fontSize(int value) {
    fontSize_ = std::max(1, value);
}

}  // namespace platform
