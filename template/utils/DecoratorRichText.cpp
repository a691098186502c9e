/*
 * Start launches a routine that waits one frame, reads the label's text and writes back what
 * Decorate returns. A missing label or a bad format is logged and does not stop the game.
 */
#include "template/utils/DecoratorRichText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "template/utils/CompositeFormat.h"
#include "template/utils/Utils.h"

namespace Template {

void DecoratorRichText::Start() {
    StartCoroutine(DecorateNextFrame());
}

platform::Routine DecoratorRichText::DecorateNextFrame() {
    co_await platform::NextFrame{};
    // Read after the wait, so text set by other components during the first frame is decorated
    // too.
    auto* label = gameObject().GetComponent<platform::Text>();
    if (!label) {
        Utils::PrintErrorMessage("DecoratorRichText: " + name() + " has no text label to decorate");
        co_return;
    }
    try {
        label->text(Decorate(label->text()));
    } catch (const FormatError& e) {
        // The label keeps its text as it was written.
        Utils::PrintErrorMessage("DecoratorRichText: " + name() + ": " + e.what());
    }
}

}  // namespace Template
