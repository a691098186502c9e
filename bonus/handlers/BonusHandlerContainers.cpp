/*
 * Keeps one container per bonus kind in a static instance and searches its handlers in list order.
 * Both lookups share FirstFor, which is told through a member pointer which field of the handler
 * holds the bonus.
 */
#include "bonus/handlers/BonusHandlerContainers.h"

#include "platform/core/Debug.h"
#include "sdk/core/SingleInstance.h"

namespace GameDev::DailyBonusManager {

namespace {

// Handlers whose objects are gone read as null and are passed over.
template <typename Handler, typename Item>
Handler* FirstFor(const std::vector<platform::Ref<Handler>>& handlers,
                  const std::shared_ptr<Item>& item, std::shared_ptr<Item> Handler::*field) {
    // Items are compared by identity, so two bonuses with equal contents do not match each other.
    for (const platform::Ref<Handler>& handler : handlers)
        if (handler && (handler.get()->*field) == item) return handler.get();
    platform::Debug::LogError(HANDLER_NOT_FOUND);
    return nullptr;
}

}  // namespace

void ContainerConsumableBonusHandlers::Awake() {
    RovaUtils::KeepFirstInstance(this, instance);
}

void ContainerConsumableBonusHandlers::OnDestroy() {
    // A duplicate that destroys itself also gets here; without the comparison it would clear the
    // reference to the container that stays.
    if (instance.get() == this) instance = nullptr;
}

ConsumableBonusHandler* ContainerConsumableBonusHandlers::GetCurrencyHandler(
    const std::shared_ptr<ConsumableBonusItem>& item) {
    return FirstFor(handlers, item, &ConsumableBonusHandler::consumableBonus);
}

void ContainerDatedBonusHandlers::Awake() {
    RovaUtils::KeepFirstInstance(this, instance);
}

void ContainerDatedBonusHandlers::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

DatedBonusHandler* ContainerDatedBonusHandlers::GetDatedBonusHandler(
    const std::shared_ptr<DatedBonusItem>& item) {
    return FirstFor(handlers, item, &DatedBonusHandler::datedBonus);
}

}  // namespace GameDev::DailyBonusManager
