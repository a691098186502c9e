#pragma once
// Fonts of labels. The platform's UI text draws with one built-in font, so a label's font is a
// named asset held here, beside the text it belongs to.
#include <memory>
#include <string>

#include "platform/core/Component.h"

// A font asset, known by its resource name.
struct Font {
    std::string name;
};
using FontRef = std::shared_ptr<const Font>;

// The font the UI text on the same object draws with; null for the built-in one.
class TextFont : public platform::Component {
  public:
    FontRef font;
};
