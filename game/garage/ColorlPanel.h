#pragma once
// The garage's colour panel: previews, buys and applies body colours.
#include <memory>

#include "game/drone/DronColor.h"
#include "game/drone/DronEvents.h"
#include "game/drone/Questers.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dron {

class ContentManager;

class SelectColorArgs {
  public:
    explicit SelectColorArgs(std::shared_ptr<DronData::DronColor> c) : color(std::move(c)) {}
    const std::shared_ptr<DronData::DronColor>& Color() const { return color; }
    std::shared_ptr<DronData::DronColor> color;
};

class ColorlPanel : public platform::Component, public DronData::IQuester {
  public:
    // Called by the content manager at the start of the game scene.
    void Init(ContentManager* cm) { CM = cm; }

    DronData::SenderEvent<SelectColorArgs> OnSelectColor;
    DronData::SenderEvent<SelectColorArgs> OnApplyColor;
    platform::Ref<ContentManager> CM;
};

}  // namespace Dron
