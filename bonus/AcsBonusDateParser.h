#pragma once
// Release dates of the dated bonuses from the remote configuration: once start-up has ended,
// each bonus whose reward id is a member of "offers" / "config" / "Contents" of the document in
// use takes that member's text as its release date. Runs once per process.
#include <memory>
#include <vector>

#include "bonus/items/DatedBonusItem.h"
#include "platform/core/Component.h"
#include "platform/json/JsonNode.h"
#include "remote/balancer/GCCconfigsHandler.h"

namespace GameDev::DailyBonusManager {

class AcsBonusDateParser : public platform::Component {
  public:
    static constexpr const char* STORAGE_KEY = GCCconfigsHandler::STORAGE_KEY;
    static constexpr const char* PROVIDER = "offers";
    static constexpr const char* CONFIG = "config";
    static constexpr const char* CONTENTS = "Contents";

    // Queues Parse for the end of start-up.
    void Start() override;
    // Once per process: takes the document (the shipped one when local, else the balancer's)
    // and applies its dates.
    void Parse();
    // Sets the release date of every bonus of contents that the document names.
    void ApplyDates(const platform::JsonNode& document);
    // Back to a fresh process (in-process tests).
    static void Reset() { isInitialized = false; }

    // Scene: read the shipped "default_storage_config.json" instead of asking the service.
    bool local = false;
    std::vector<std::shared_ptr<DatedBonusItem>> contents;
    static inline bool isInitialized = false;
};

}  // namespace GameDev::DailyBonusManager
