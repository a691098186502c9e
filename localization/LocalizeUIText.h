#pragma once
// A UI label whose text holds keys of the XML string table in square brackets ("[play]"): each
// is replaced by its translation once, when the label starts, and the component then removes
// itself.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

class LocalizeUIText : public platform::Behaviour {
  public:
    // Takes the label on its object.
    void Awake() override;
    // Translates now when the table is loaded; otherwise waits for it and loads it.
    void Start() override;
    // Stops waiting for the table.
    void OnDestroy() override;

    // Replaces the label's bracketed keys, applies FormatText() and removes this component.
    void MakeLocalized();
    // upperText: all upper case; then firstToUpper: lower case with the first character upper.
    void FormatText();

    bool upperText = false;
    bool firstToUpper = false;
    platform::Ref<platform::Text> text;
    // True while it waits for the table's onInitedEvent.
    bool subscribed = false;

  private:
    platform::EventToken token_ = 0;
};
