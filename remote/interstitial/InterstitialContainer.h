#pragma once
// Every offer window data of the content, looked up by id (place buttons use it). One per
// process, kept across scene loads.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "remote/interstitial/InterstitialWindow.h"

namespace GameDev::InterstitialManager {

class InterstitialContainer : public platform::Behaviour {
  public:
    // The first data of the list with that id, or none.
    InterstitialDataPtr operator[](const std::string& id) const;

    // When the object is created: the first container becomes Instance and is kept across
    // scene loads; a later one destroys its object.
    void Awake() override;

    // No container (in-process tests).
    static void Reset();

    static inline platform::Ref<InterstitialContainer> Instance;

    std::vector<InterstitialDataPtr> interstitialDatas;
};

}  // namespace GameDev::InterstitialManager
