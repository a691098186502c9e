#pragma once
// A label drawn in the 3D scene rather than on a canvas: its string, font and font size.
#include <string>

#include "localization/Font.h"
#include "platform/core/Component.h"

class TextMesh : public platform::Component {
  public:
    // The shown string.
    const std::string& text() const { return text_; }
    void text(const std::string& value) { text_ = value; }
    // Null for the built-in font.
    const FontRef& font() const { return font_; }
    void font(FontRef value) { font_ = std::move(value); }
    // Font size in points; values below 1 are stored as 1.
    int fontSize() const { return fontSize_; }
    void fontSize(int value);

  private:
    std::string text_;
    FontRef font_;
    int fontSize_ = 14;
};
