#pragma once
// The start-up manager of the start scene: waits for the configuration files, creates the
// framework's plug-ins in a fixed order, opens the first game scene and tells everyone who
// waits for the end of start-up.
#include <functional>
#include <vector>

namespace CustomCode {

class CustomResourcesManager {
  public:
    // Runs callback now when start-up has ended, otherwise once when it ends.
    static void isInitPlugin(std::function<void()> callback);
    // Runs every waiting action once and marks start-up as ended.
    static void FinishStartup();
    // Back to the state before start-up (in-process tests).
    static void Reset();

    // Set once start-up has ended.
    static inline bool isInit = false;
    // Actions run once when start-up ends.
    static inline std::vector<std::function<void()>> EndInit;
};

}  // namespace CustomCode
