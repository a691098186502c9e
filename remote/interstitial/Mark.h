#pragma once
// Marks: scene components that ask for an offer window at chosen moments, each under one key
// of MarkData. A request made before the interstitial manager is initialized waits for it, and
// only the latest such request survives.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace GameDev::InterstitialManager {

class Mark : public platform::Behaviour {
  public:
    // Makes this mark's request the pending one and has it run once the manager is ready.
    void SendMark();
    // Asks for a window when source is a showing key.
    void Send(const std::string& source);
    // This mark's request: after delay seconds of real time (blocking the screen meanwhile),
    // or at once without a delay, asks for a window when its key is showing.
    void SendAction();
    // Runs the pending request and clears it.
    static void CallAction();
    // The MarkData key this mark uses; none (logged) when index is outside the keys.
    std::optional<std::string> Key() const;

    // No request pending (in-process tests).
    static void Reset();

    // Scene: which key of MarkData this mark uses.
    int index = 0;
    // Scene: seconds of real time between the request and the ask.
    float delay = 0;

    // The one pending request.
    static inline std::function<void()> markAction;
    // Kept for the content's own bookkeeping of sources; nothing here reads it.
    static inline std::vector<std::string> tempSource;

  private:
    platform::Routine AskAfterDelay(std::string key);
};

// Fires when its object's button is clicked.
class ButtonMark : public Mark {
  public:
    // When the object is created: listens to its button.
    void Awake() override;
    void OnDestroy() override;

  private:
    platform::Ref<platform::Button> button_;
    platform::EventToken token_ = 0;
};

// Fires each time it becomes active, and on Show().
class WindowMark : public Mark {
  public:
    void OnEnable() override { Show(); }
    void Show() { SendMark(); }
};

// Fires when game code calls SendCustomMark().
class CustomMark : public Mark {
  public:
    void SendCustomMark() { SendMark(); }
};

}  // namespace GameDev::InterstitialManager
