/*
 * Connects scene components to the shared analytics words and the event bridge. Trigger first
 * publishes its parameters as words, then sends at once or through a timer; either way SendEvent
 * collects the words named by the keys at the moment of sending.
 */
#include "bonus/offers/CustomAnalyticsSender.h"

#include <limits>

#include "bonus/offers/AnaliticsBridge.h"
#include "bonus/offers/AnalyticsDictionaryExtensions.h"
#include "platform/tween/Tween.h"

namespace GameDev::OfferTemplates {

namespace {

void SendEvent(const std::string& eventName, const std::vector<std::string>& paramKeys) {
    // Without keys the event goes out by the plain call. With keys the data call is used even when
    // every word is blank and nothing was added.
    if (paramKeys.empty()) {
        AnaliticsBridge::LogEvent(eventName);
        return;
    }
    AnalyticsData data;
    AnaliticsBridge::LogEventWithData(eventName,
                                      AnalyticsDictionaryExtensions::TryAddWords(data, paramKeys));
}

}  // namespace

void Parameters::SetParameters() const {
    for (const Pair& pair : pairs)
        AnalyticsDictionaryExtensions::SetAnalyticsWord(pair.Key, pair.Value);
}

AnalyticsData& Parameters::AddParams(AnalyticsData& map) const {
    // Values already in map win, and of two pairs with the same key the first is kept; in
    // SetParameters the last one wins.
    for (const Pair& pair : pairs)
        if (!map.Contains(pair.Key)) map.Set(pair.Key, pair.Value);
    return map;
}

void Parameters::UnsetParameters() const {
    for (const Pair& pair : pairs) AnalyticsDictionaryExtensions::SetAnalyticsWord(pair.Key, "");
}

void CustomAnalyticsSender::Trigger() {
    if (parameters) parameters->SetParameters();
    // Zero and negative delays send before Trigger returns; the default 0.15 goes through the
    // timer, so words changed during that wait are sent with their newer values.
    if (delay <= std::numeric_limits<float>::denorm_min()) {
        Send();
        return;
    }
    // The wait is the timer's, not this object's: a screen that closes (or a sender that
    // fires as it is hidden) still sends its event.
    platform::Tween::DelayedCall(delay,
                                 [name = eventName, keys = paramKeys] { SendEvent(name, keys); });
}

void CustomAnalyticsSender::Send() const {
    SendEvent(eventName, paramKeys);
}

void ButtonSetAnalyticsKey::OnButtonClicked() {
    AnalyticsDictionaryExtensions::SetAnalyticsWord(key, value);
}

}  // namespace GameDev::OfferTemplates
