#pragma once
// Inline colour tags of UI texts: "<color=#RRGGBB>...</color>" (also #RRGGBBAA and a few colour
// names) colour the text between them; tags nest. Bold and italic tags are dropped (one font).
// A tag that does not parse stays in the text as written.
#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace platform {

struct TextRun {
    std::string text;
    Color color;
};

// The text split into runs of one colour, tags removed; base is the colour outside any tag.
std::vector<TextRun> ParseRichText(const std::string& text, const Color& base);

}  // namespace platform
