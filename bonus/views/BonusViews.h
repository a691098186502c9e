#pragma once
// The views of a bonus: its release date, the time left until it, and the reward it gives.
// Each writes into a text of the scene; the texts' forms are in BonusTexts.h.
#include <memory>
#include <string>

#include "bonus/items/AbstractBonusItem.h"
#include "bonus/items/ConsumableBonusItem.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

// A text that one signal of a bonus rewrites while the view is enabled.
class BonusSignalView : public platform::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<AbstractBonusItem> abstractBonus;
    platform::Ref<platform::Text> text;

  protected:
    using Signal = platform::Event<> AbstractBonusItem::*;
    explicit BonusSignalView(Signal signal) : signal_(signal) {}
    // What the text shows of the bonus.
    virtual std::string Write(const AbstractBonusItem& bonus) const = 0;

  private:
    Signal signal_;
    std::shared_ptr<AbstractBonusItem> listened_;
    platform::EventToken token_ = 0;
};

// Writes the release date each time the bonus changes it.
class BonusReleaseDateView : public BonusSignalView {
  public:
    BonusReleaseDateView() : BonusSignalView(&AbstractBonusItem::onChangeReleaseDate) {}

  protected:
    std::string Write(const AbstractBonusItem& bonus) const override;
};

// Writes the remaining time at each check of the bonus.
class BonusRemainTimeView : public BonusSignalView {
  public:
    BonusRemainTimeView() : BonusSignalView(&AbstractBonusItem::onTimerCheck) {}

  protected:
    std::string Write(const AbstractBonusItem& bonus) const override;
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
