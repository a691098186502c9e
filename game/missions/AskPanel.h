#pragma once
// The question panel: shows a waiting group's fare and asks whether to take them.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "template/panels/PopupPanel.h"

namespace Dron {

class IPassenger;

class AskPanel : public platform::Component {
  public:
    // Opens the panel with the group's fare; callback1 receives the answer, callback2 is told
    // first that the panel closes. Ignored while the panel is open.
    void ShowAsk(IPassenger* pass, std::function<void(bool)> callback1,
                 std::function<void()> callback2);
    // Bound to the panel's buttons: take = true, leave = false. Ignored while closed.
    void CloseAsk(bool res);

    platform::Ref<Template::PopupPanel> Ask;
    platform::Ref<platform::Text> PaymentText;
    std::function<void()> Callback;
    std::function<void(bool)> AskCallback;
    bool IsAskShow = false;
};

}  // namespace Dron
