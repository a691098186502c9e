#include "startup/CustomResourcesManager.h"

#include <utility>

namespace CustomCode {

void CustomResourcesManager::isInitPlugin(std::function<void()> callback) {
    if (!callback) return;
    if (isInit)
        callback();
    else
        EndInit.push_back(std::move(callback));
}

void CustomResourcesManager::FinishStartup() {
    // An action may register another one; it runs in this same pass.
    for (std::size_t i = 0; i < EndInit.size(); ++i) {
        auto action = EndInit[i];
        if (action) action();
    }
    EndInit.clear();
    isInit = true;
}

void CustomResourcesManager::Reset() {
    isInit = false;
    EndInit.clear();
}

}  // namespace CustomCode
