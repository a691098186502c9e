#pragma once
// Decides which offer window is shown when: a per-launch session number picks a start window
// and a cycle of windows from the schedule on the same object (an
// AbstractInterstitialCyclesManager); the first request of a launch shows the start window,
// later ones walk the cycle in a ring. Requests come through InterstitialEventManager; the
// window controller does the showing. One per process, kept across scene loads.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "remote/interstitial/InterstitialCyclesData.h"

namespace GameDev::InterstitialManager {

class InterstitialManager : public platform::Behaviour {
  public:
    // Settings-store key of the launch count (int; the first launch is session 1).
    static constexpr const char* sessionKey = "Session";
    // Cooldown armed when a launch has no start window.
    static constexpr float NO_START_COOLDOWN = 60;

    // Runs action now when the manager is initialized, else once when it is.
    static void OnInitHandler(std::function<void()> action);
    // The data of the window last shown; none before.
    static InterstitialDataPtr CurrentInterstitialData() { return currentInterstitialData; }
    // The saved launch count.
    static int Session();

    // When the object is created: the first manager of the process counts the launch and is
    // kept across scene loads; any later one destroys its object.
    void Awake() override;
    // Before the first frame: Init(true).
    void Start() override;
    // When the object goes: stops listening to the hub.
    void OnDestroy() override;

    // The first Init(true) of the process' manager listens to the hub, takes the schedule and
    // runs the waiting actions; Init(false) and later calls do nothing.
    void Init(bool status);
    // A request under the cooldown: goes on only once the cooldown is over.
    void ShowInterstitial();
    // A request without the cooldown: the start window first, the cycle afterwards.
    void TestShowInterstitial();
    // The session's start window, or a 60 s cooldown when the session has none.
    void ShowStartInterstitial();
    // The next window of the session's cycle.
    void ShowCycle();
    // The cycle starts again at its first window.
    void ResetCycle();
    // The session's cycle (empty without cycle versions).
    const std::vector<InterstitialDataPtr>& CurrentCycle() const;
    // The session's start window (none without start versions).
    InterstitialDataPtr StartWindow() const;

    // Back to a process without a manager (in-process tests).
    static void Reset();

    // The manager of the process.
    static inline platform::Ref<InterstitialManager> instance;
    // Actions waiting for the initialization.
    static inline std::vector<std::function<void()>> onInit;
    // The data of the window last shown.
    static inline InterstitialDataPtr currentInterstitialData;
    // Set when the process' manager was created.
    static inline bool isInitedObject = false;
    // Set once the manager is initialized.
    static inline bool isInited = false;

    // The schedule taken at the initialization, by session slot.
    std::vector<StartInterstitialData> startInterstitialData;
    std::vector<InterstitialCyclesData> interstitialCyclesData;
    // Position of the next window in the current cycle.
    int currentInterstitialDatas = 0;
    // True until the first request of this manager.
    bool firstShowInterstitial = true;

  private:
    // Raises the hub's show signal for data's window, when both exist.
    static void Show(const InterstitialDataPtr& data);
    // The slot of this session in a list of count versions (count > 0).
    static std::size_t SessionSlot(std::size_t count);

    bool initDone_ = false;
    platform::EventToken showToken_ = 0;
    platform::EventToken testShowToken_ = 0;
    platform::EventToken resetToken_ = 0;
};

}  // namespace GameDev::InterstitialManager
