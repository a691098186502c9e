/*
 * Keeps one shared map of words: setters overwrite entries, and the TryAdd methods look up the
 * current words and put the non-blank ones into an event's data.
 */
#include "bonus/offers/AnalyticsDictionaryExtensions.h"

#include "platform/base/ClassState.h"

namespace GameDev::OfferTemplates {

void AnalyticsDictionaryExtensions::SetAnalyticsWord(const std::string& key,
                                                     const std::string& value) {
    words[key] = value;
}

std::string AnalyticsDictionaryExtensions::GetAnalyticsWord(const std::string& key) {
    // operator[] inserts a missing key, so this read can change the shared map.
    return words[key];
}

AnalyticsData& AnalyticsDictionaryExtensions::TryAddWord(AnalyticsData& map,
                                                         const std::string& key) {
    const std::string word = GetAnalyticsWord(key);
    // The search gives npos for empty text and for whitespace alone, so "" and " \t" add nothing,
    // while " a " is added with its spaces kept.
    if (word.find_first_not_of(" \t\r\n\f\v") != std::string::npos) map.Set(key, word);
    return map;
}

AnalyticsData& AnalyticsDictionaryExtensions::TryAddWords(AnalyticsData& map,
                                                          const std::vector<std::string>& keys) {
    for (const std::string& key : keys) TryAddWord(map, key);
    return map;
}

void AnalyticsDictionaryExtensions::Reset() {
    words.clear();
}
[[maybe_unused]] const bool kAnalyticsDictionaryExtensionsStateRegistered =
    platform::ClassState::Register("AnalyticsDictionaryExtensions",
                                   &AnalyticsDictionaryExtensions::Reset);

}  // namespace GameDev::OfferTemplates
