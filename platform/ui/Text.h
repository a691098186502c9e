#pragma once
// A text label: the string it shows, its colour and its font size.
#include <string>

#include "platform/base/Color.h"
#include "platform/core/Component.h"

namespace platform {

class Text : public Component {
  public:
    // The shown string; may carry inline colour tags such as "<color=#RRGGBB>...</color>".
    const std::string& text() const { return text_; }
    void text(const std::string& value);
    const Color& color() const { return color_; }
    void color(const Color& value);
    // Font size in UI units; values below 1 are stored as 1.
    int fontSize() const { return fontSize_; }
    void fontSize(int value);

  private:
    std::string text_;
    Color color_ = Color::black();
    int fontSize_ = 14;
};

}  // namespace platform
