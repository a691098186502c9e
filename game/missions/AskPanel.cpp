#include "game/missions/AskPanel.h"

#include <string>

#include "game/passengers/IPassenger.h"

namespace Dron {

void AskPanel::ShowAsk(IPassenger* pass, std::function<void(bool)> callback1,
                       std::function<void()> callback2) {
    if (IsAskShow) return;
    IsAskShow = true;
    AskCallback = std::move(callback1);
    Callback = std::move(callback2);
    if (PaymentText)
        PaymentText->text("+" + std::to_string(pass ? pass->TransitPayment() : 0) + " G");
    if (Ask) Ask->OpenPanel();
}

void AskPanel::CloseAsk(bool res) {
    // A second tap on a button of a closing panel must not answer twice.
    if (!IsAskShow) return;
    if (Callback) Callback();
    if (AskCallback) AskCallback(res);
    if (Ask) Ask->ClosePanel();
    IsAskShow = false;
}

}  // namespace Dron
