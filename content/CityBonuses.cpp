/*
 * Creates two bonus items, the handlers that release them, the views that print them and the panel
 * they print on. BuildBonuses wires all of this on one sleeping object and wakes it at the end.
 * When a handler delivers a reward, the reward's onDeliver event reaches Pay, which adds the coins
 * to the drone's data and saves. Update swaps the waiting line for the clock lines according to
 * the static flag of the world-clock manager, which StartWorldClock creates.
 */
#include "content/CityBonuses.h"

#include <sstream>

#include "bonus/AcsBonusDateParser.h"
#include "bonus/handlers/BonusHandlerContainers.h"
#include "bonus/handlers/ConsumableBonusHandler.h"
#include "bonus/handlers/DatedBonusHandler.h"
#include "bonus/items/ConsumableBonusItem.h"
#include "bonus/items/DatedBonusItem.h"
#include "bonus/time/DateTimeUTCRequestManager.h"
#include "bonus/views/BonusViews.h"
#include "content/ScreenParts.h"
#include "game/drone/DronData.h"
#include "game/drone/Questers.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

namespace DB = GameDev::DailyBonusManager;
using platform::Color;
using platform::GameObject;

// The daily bonus is checked every second, so that the garage's countdown moves.
constexpr float kCountdownSeconds = 1;

platform::Text* Line(GameObject* parent, const std::string& name, const std::string& key, int size,
                     const Color& c, platform::Vector2 anchor, platform::Vector2 pos,
                     platform::Vector2 box) {
    platform::Text* text = Label(parent, name, key, size, c, TextTable::Framework);
    // Label takes no position, so the rectangle is placed afterwards from the anchor, the offset
    // and the box size.
    text->gameObject().GetComponent<platform::RectTransform>()->Place(anchor, pos, box);
    return text;
}

}  // namespace

void CityBonuses::Bind(DronData::DronData* data) {
    data_ = data;
    // The rewards are shared and may outlive this component, so the handlers hold a Ref and test
    // it instead of capturing a bare this. Both rewards must exist before Bind runs, and it should
    // run once per pair: a second call would subscribe again and pay each delivery twice.
    platform::Ref<CityBonuses> self(this);
    daily->reward->onDeliver.Subscribe([self](const DB::BonusReward& r) {
        if (self) self->Pay(r.amount, true);
    });
    gift->reward->onDeliver.Subscribe([self](const DB::BonusReward& r) {
        if (self) self->Pay(r.amount, false);
    });
}

void CityBonuses::Pay(int coins, bool isDaily) {
    // Only daily payments are counted; the gift leaves the number reported by StateJson unchanged.
    if (isDaily) ++paid_;
    if (!data_) return;
    // The coins change before the save, so the saved data already holds the payment.
    data_->stats.ChangeCoinsFor(coins, std::make_shared<DronData::NoQuester>());
    data_->SaveData();
}

std::string CityBonuses::StateJson(const CityBonuses* bonuses) {
    std::ostringstream o;
    o << "{\"nextDaily\": ";
    // The release date is read only after the handler reports that it has a time. The format
    // carries no zone, so the Z is added by hand, giving for example {"nextDaily":
    // "2027-01-08T00:00:00Z", "paid": 1}.
    if (bonuses && bonuses->dailyHandler && bonuses->dailyHandler->HasTime() && bonuses->daily)
        o << '"' << bonuses->daily->ReleaseDate().ToString("yyyy-MM-ddTHH:mm:ss") << "Z\"";
    else
        o << "null";
    o << ", \"paid\": " << (bonuses ? bonuses->paid_ : 0) << "}";
    return o.str();
}

void CityBonuses::Update() {
    const bool answered = DateTimeUTCRequestManager::IsLoadedConfig;
    // Both lines call SetActive only on a change. The waiting line should be the opposite of
    // answered, so it is wrong when the two are equal: once answered turns true while it is still
    // active, it is hidden, and later frames leave it alone.
    if (waitingLine && waitingLine->activeSelf() == answered) waitingLine->SetActive(!answered);
    if (clockLines && clockLines->activeSelf() != answered) clockLines->SetActive(answered);
}

void StartWorldClock() {
    if (DateTimeUTCRequestManager::instance) return;
    GameObject::Create("DateTimeUTCRequestManager")->AddComponent<DateTimeUTCRequestManager>();
}

CityBonuses* BuildBonuses(GameObject* garageCanvas, DronData::DronData* data) {
    GameObject* holder = GameObject::Create("Bonuses");
    // Asleep while it is put together, so that every part wakes with its bonus set.
    holder->SetActive(false);
    auto* bonuses = holder->AddComponent<CityBonuses>();
    bonuses->daily = std::make_shared<DB::ConsumableBonusItem>();
    bonuses->daily->reward = std::make_shared<DB::BonusReward>();
    bonuses->daily->reward->id = DAILY_BONUS_ID;
    bonuses->daily->reward->amount = DAILY_BONUS_COINS;
    bonuses->daily->bonusDuration = {DB::TimePeriod::Days, 1};
    bonuses->gift = std::make_shared<DB::DatedBonusItem>();
    bonuses->gift->reward = std::make_shared<DB::BonusReward>();
    bonuses->gift->reward->id = GIFT_ID;
    bonuses->gift->reward->amount = GIFT_COINS;
    bonuses->gift->releaseDateString = GIFT_DATE;
    // Bind comes after both rewards are made, since it subscribes to them, and before the holder
    // wakes, so that no delivery can happen without a listener.
    bonuses->Bind(data);

    // The panel, top right of the garage.
    const Color card{0.10f, 0.12f, 0.18f, 0.78f}, gold{1.0f, 0.80f, 0.16f, 1},
        soft{0.80f, 0.86f, 1.0f, 1};
    GameObject* panel = Element("BonusPanel", garageCanvas, {1, 1}, {-262, -88}, {480, 150});
    Panel(panel, card);
    Line(panel, "Caption", "bonus_daily_title", 28, gold, {0.5f, 1}, {0, -20}, {460, 36});
    platform::Text* reward =
        Line(panel, "Reward", "", 42, Color::white(), {0, 0.5f}, {80, 12}, {150, 54});
    // The clock group is centred on the panel and has the same 480 by 150 size, so offsets inside
    // it read as offsets in the panel. Switching it hides its five lines together, while the
    // caption and the reward amount stay visible.
    GameObject* clock = Element("Clock", panel, {0.5f, 0.5f}, {0, 0}, {480, 150});
    platform::Text* countdown =
        Line(clock, "Countdown", "", 34, Color::white(), {1, 0.5f}, {-150, 12}, {290, 50});
    Line(clock, "NextCaption", "bonus_next", 22, soft, {0, 0}, {100, 46}, {180, 30});
    platform::Text* next = Line(clock, "Next", "", 22, soft, {1, 0}, {-150, 46}, {290, 30});
    Line(clock, "GiftCaption", "bonus_dated_title", 22, gold, {0, 0}, {100, 18}, {180, 30});
    platform::Text* gift = Line(clock, "Gift", "", 22, soft, {1, 0}, {-150, 18}, {290, 30});
    GameObject* waiting =
        &Line(panel, "NoClock", "bonus_no_clock", 22, soft, {0.5f, 0}, {40, 36}, {400, 50})
             ->gameObject();
    bonuses->waitingLine = waiting;
    bonuses->clockLines = clock;
    clock->SetActive(false);

    // The views listen from the start, while the garage is hidden too, so they are current
    // when it opens.
    auto* rewardView = holder->AddComponent<DB::ConsumableBonusViewController>();
    // Views and handlers point at the same shared bonus item, so a view shows the state its
    // handler works on.
    rewardView->consumableBonus = bonuses->daily;
    rewardView->text = reward;
    auto* remain = holder->AddComponent<BonusRemainTimeView>();
    remain->abstractBonus = bonuses->daily;
    remain->text = countdown;
    auto* date = holder->AddComponent<BonusReleaseDateView>();
    date->abstractBonus = bonuses->daily;
    date->text = next;
    auto* giftRemain = holder->AddComponent<BonusRemainTimeView>();
    giftRemain->abstractBonus = bonuses->gift;
    giftRemain->text = gift;

    // The containers outlive the city; a later city's own copies destroy themselves.
    GameObject::Create("ContainerConsumableBonusHandlers")
        ->AddComponent<DB::ContainerConsumableBonusHandlers>();
    GameObject::Create("ContainerDatedBonusHandlers")
        ->AddComponent<DB::ContainerDatedBonusHandlers>();
    auto* handler = holder->AddComponent<DB::ConsumableBonusHandler>();
    handler->consumableBonus = bonuses->daily;
    handler->requestHandleType = DB::RequestHandleType::Dynamic;
    handler->checkInterval = kCountdownSeconds;
    // Kept because StateJson asks this handler whether the time is known.
    bonuses->dailyHandler = handler;
    auto* giftHandler = holder->AddComponent<DB::DatedBonusHandler>();
    giftHandler->datedBonus = bonuses->gift;
    // The handlers join the container held in instance, not the component just added, because in a
    // later city the new copy is the one that goes away.
    if (DB::ContainerConsumableBonusHandlers::instance)
        DB::ContainerConsumableBonusHandlers::instance->handlers.push_back(handler);
    if (DB::ContainerDatedBonusHandlers::instance)
        DB::ContainerDatedBonusHandlers::instance->handlers.push_back(giftHandler);

    // Only the gift is given to the parser; the daily bonus runs on its period and has no date
    // text to replace.
    auto* parser = holder->AddComponent<DB::AcsBonusDateParser>();
    parser->contents.push_back(bonuses->gift);
    // Any further part that needs its fields set before it wakes belongs above this line.
    holder->SetActive(true);
    return bonuses;
}

}  // namespace content
