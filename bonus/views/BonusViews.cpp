#include "bonus/views/BonusViews.h"

#include "bonus/views/BonusTexts.h"
#include "platform/ui/Text.h"

namespace {

// Listens to one of the bonus's signals and writes what write gives into the view's text.
template <typename Write>
void Listen(platform::Component* view, const std::shared_ptr<AbstractBonusItem>& bonus,
            platform::Event<> AbstractBonusItem::*signal, platform::Ref<platform::Text> text,
            std::shared_ptr<AbstractBonusItem>& listened, platform::EventToken& token,
            Write write) {
    listened = bonus;
    if (!listened) return;
    const AbstractBonusItem* item = listened.get();
    token = ((*listened).*signal).Subscribe([item, text, write] {
        if (text) text->text(write(*item));
    });
}

void Drop(std::shared_ptr<AbstractBonusItem>& listened,
          platform::Event<> AbstractBonusItem::*signal, platform::EventToken& token) {
    if (listened) ((*listened).*signal).Unsubscribe(token);
    listened.reset();
    token = 0;
}

}  // namespace

void BonusReleaseDateView::OnEnable() {
    Listen(this, abstractBonus, &AbstractBonusItem::onChangeReleaseDate, text, listened_, token_,
           [](const AbstractBonusItem& b) {
               return GameDev::DailyBonusManager::ReleaseDateText(b.ReleaseDate());
           });
}

void BonusReleaseDateView::OnDisable() {
    Drop(listened_, &AbstractBonusItem::onChangeReleaseDate, token_);
}

void BonusRemainTimeView::OnEnable() {
    Listen(this, abstractBonus, &AbstractBonusItem::onTimerCheck, text, listened_, token_,
           [](const AbstractBonusItem& b) {
               return GameDev::DailyBonusManager::RemainingTimeText(b.remainingTime);
           });
}

void BonusRemainTimeView::OnDisable() {
    Drop(listened_, &AbstractBonusItem::onTimerCheck, token_);
}

namespace GameDev::DailyBonusManager {

void ConsumableBonusViewController::OnEnable() {
    if (text && consumableBonus && consumableBonus->reward)
        text->text(RewardText(consumableBonus->reward->amount));
}

}  // namespace GameDev::DailyBonusManager
