#pragma once
// Scene components that send an offer-screen event when their object becomes active or
// inactive, with the analytics words named by paramKeys as its data; and the data asset and
// button that set those words.
#include <memory>
#include <string>
#include <vector>

#include "bonus/offers/AnalyticsLoggers.h"
#include "platform/core/Component.h"
#include "template/utils/AbstractButtonView.h"

namespace GameDev::OfferTemplates {

// Pairs of analytics words that a screen sets while it is shown.
struct Parameters {
    struct Pair {
        std::string Key;
        std::string Value;
    };
    std::vector<Pair> pairs;

    // Sets every pair as a word.
    void SetParameters() const;
    // Adds the pairs whose keys map lacks; returns map.
    AnalyticsData& AddParams(AnalyticsData& map) const;
    // Sets every pair's word to empty text.
    void UnsetParameters() const;
};

class CustomAnalyticsSender : public platform::Behaviour {
  public:
    // Sets the parameters' words, then sends (after delay seconds of game time, or at once).
    void Trigger();
    // Sends the event now, with the words of paramKeys as they are at this moment.
    void Send() const;

    std::string eventName;
    std::vector<std::string> paramKeys;
    float delay = 0.15f;
    std::shared_ptr<Parameters> parameters;
};

// Sends each time its object becomes active.
class CustomEnableAnalyticsSender : public CustomAnalyticsSender {
  public:
    void OnEnable() override { Trigger(); }
};

// Sends each time its object becomes inactive.
class CustomDisableAnalyticsSender : public CustomAnalyticsSender {
  public:
    void OnDisable() override { Trigger(); }
};

// Sets one analytics word when its button is clicked.
class ButtonSetAnalyticsKey : public GameDev::Extensions::AbstractButtonView {
  public:
    void OnButtonClicked() override;
    std::string key;
    std::string value;
};

}  // namespace GameDev::OfferTemplates
