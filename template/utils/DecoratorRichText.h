#pragma once
// Base of the rich-text decorators: one frame after Start, the text label on the same object
// gets its text passed through Decorate. The label's text is a composite format in which the
// words between {0} and {1} end up wrapped in the decorator's tags.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Template {

class DecoratorRichText : public platform::Behaviour {
  public:
    // Schedules the decoration for the next frame.
    void Start() override;

  protected:
    // The label's new text for its current text.
    virtual std::string Decorate(const std::string& txt) const = 0;

  private:
    platform::Routine DecorateNextFrame();
};

}  // namespace Template
