#pragma once
// The views of a bonus: its release date, the time left until it, and the reward it gives.
// Each writes into a text of the scene; the texts' forms are in BonusTexts.h.
#include <memory>

#include "bonus/items/AbstractBonusItem.h"
#include "bonus/items/ConsumableBonusItem.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

// Writes the release date each time the bonus changes it, while the view is enabled.
class BonusReleaseDateView : public platform::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<AbstractBonusItem> abstractBonus;
    platform::Ref<platform::Text> text;

  private:
    std::shared_ptr<AbstractBonusItem> listened_;
    platform::EventToken token_ = 0;
};

// Writes the remaining time at each check of the bonus, while the view is enabled.
class BonusRemainTimeView : public platform::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<AbstractBonusItem> abstractBonus;
    platform::Ref<platform::Text> text;

  private:
    std::shared_ptr<AbstractBonusItem> listened_;
    platform::EventToken token_ = 0;
};

namespace GameDev::DailyBonusManager {

// Writes "+" and the reward's amount when it is enabled.
class ConsumableBonusViewController : public platform::Component {
  public:
    void OnEnable() override;

    std::shared_ptr<ConsumableBonusItem> consumableBonus;
    platform::Ref<platform::Text> text;
};

}  // namespace GameDev::DailyBonusManager
