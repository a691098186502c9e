#pragma once
// The process-wide table of analytics words: key/value texts that buttons, screens and the
// offer windows set as the player moves through the app, for senders to attach to events.
#include <map>
#include <string>
#include <vector>

#include "bonus/offers/AnalyticsLoggers.h"

namespace GameDev::OfferTemplates {

class AnalyticsDictionaryExtensions {
  public:
    // Sets or replaces the word of key.
    static void SetAnalyticsWord(const std::string& key, const std::string& value);
    // The word of key, or empty text (a missing key is then stored with empty text).
    static std::string GetAnalyticsWord(const std::string& key);
    // Adds key -> its word to map when the word is neither empty nor blank; returns map.
    static AnalyticsData& TryAddWord(AnalyticsData& map, const std::string& key);
    // The same for each key in order.
    static AnalyticsData& TryAddWords(AnalyticsData& map, const std::vector<std::string>& keys);

    // Forgets every word (in-process tests).
    static void Reset();

  private:
    static inline std::map<std::string, std::string> words;
};

}  // namespace GameDev::OfferTemplates
