#pragma once
// Shows the part of its label between {0} and {1} in the booster colour (#FFD325).
#include <string>

#include "template/utils/DecoratorRichText.h"

namespace Template {

class DecoratorRichText_Booster : public DecoratorRichText {
  public:
    static constexpr const char* TAG_OPEN = "<color=#FFD325>";
    static constexpr const char* TAG_CLOSE = "</color>";

    // txt as a composite format with TAG_OPEN as {0} and TAG_CLOSE as {1}; throws FormatError.
    static std::string DecoratedText(const std::string& txt);

  protected:
    std::string Decorate(const std::string& txt) const override { return DecoratedText(txt); }
};

}  // namespace Template
