#pragma once
// The handlers of each bonus kind, findable by their bonus. One container of each kind per
// process, kept across scene loads; a later one destroys itself.
#include <memory>
#include <vector>

#include "bonus/handlers/ConsumableBonusHandler.h"
#include "bonus/handlers/DatedBonusHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace GameDev::DailyBonusManager {

// The message of a lookup that finds nothing.
inline constexpr const char* HANDLER_NOT_FOUND =
    "Не найден запрашиваемый элемент в списке Handlers.";

class ContainerConsumableBonusHandlers : public platform::Component {
  public:
    // Becomes the instance, or destroys a later one.
    void Awake() override;
    void OnDestroy() override;
    // The first handler of that bonus, or null (logged).
    ConsumableBonusHandler* GetCurrencyHandler(const std::shared_ptr<ConsumableBonusItem>& item);

    std::vector<platform::Ref<ConsumableBonusHandler>> handlers;
    static inline platform::Ref<ContainerConsumableBonusHandlers> instance;
};

class ContainerDatedBonusHandlers : public platform::Component {
  public:
    // Becomes the instance, or destroys a later one.
    void Awake() override;
    void OnDestroy() override;
    // The first handler of that bonus, or null (logged).
    DatedBonusHandler* GetDatedBonusHandler(const std::shared_ptr<DatedBonusItem>& item);

    std::vector<platform::Ref<DatedBonusHandler>> handlers;
    static inline platform::Ref<ContainerDatedBonusHandlers> instance;
};

}  // namespace GameDev::DailyBonusManager
