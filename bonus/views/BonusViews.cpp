/*
 * Keeps scene texts in step with a bonus: an enabled signal view rewrites its text whenever its
 * signal fires, and the consumable view writes once per enable.
 */
#include "bonus/views/BonusViews.h"

#include "bonus/views/BonusTexts.h"
#include "platform/ui/Text.h"

void BonusSignalView::OnEnable() {
    // The bonus subscribed to is kept apart from abstractBonus, so OnDisable unsubscribes from the
    // same one even if abstractBonus was reassigned meanwhile.
    listened_ = abstractBonus;
    if (!listened_) return;
    platform::Ref<BonusSignalView> self(this);
    token_ = ((*listened_).*signal_).Subscribe([self] {
        if (self && self->text && self->listened_) self->text->text(self->Write(*self->listened_));
    });
}

void BonusSignalView::OnDisable() {
    if (listened_) ((*listened_).*signal_).Unsubscribe(token_);
    listened_.reset();
    token_ = 0;
}

std::string BonusReleaseDateView::Write(const AbstractBonusItem& bonus) const {
    return GameDev::DailyBonusManager::ReleaseDateText(bonus.ReleaseDate());
}

std::string BonusRemainTimeView::Write(const AbstractBonusItem& bonus) const {
    return GameDev::DailyBonusManager::RemainingTimeText(bonus.remainingTime);
}

namespace GameDev::DailyBonusManager {

void ConsumableBonusViewController::OnEnable() {
    if (text && consumableBonus && consumableBonus->reward)
        text->text(RewardText(consumableBonus->reward->amount));
}

}  // namespace GameDev::DailyBonusManager
