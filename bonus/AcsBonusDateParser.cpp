/*
 * Carries release dates from the stored configuration into the dated bonuses. Start defers the
 * work to the end of start-up, Parse chooses the source and reads back the document in use, and
 * ApplyDates writes the matching dates through each bonus's setter, which also tells its
 * listeners.
 */
#include "bonus/AcsBonusDateParser.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/interstitial/AcsInfoManager.h"
#include "startup/CustomResourcesManager.h"

namespace GameDev::DailyBonusManager {

void AcsBonusDateParser::Start() {
    // The callback may outlive this component, so it holds a Ref that tests false once the object
    // is gone.
    platform::Ref<AcsBonusDateParser> self(this);
    CustomCode::CustomResourcesManager::isInitPlugin([self] {
        if (self) self->Parse();
    });
}

void AcsBonusDateParser::Parse() {
    if (isInitialized) return;
    if (local)
        InterstitialManager::AcsInfoManager::StoreShippedDocument();
    else
        GCCconfigsHandler::GCCConfigs();
    const std::string stored = GCCconfigsHandler::DocumentInUse();
    if (!stored.empty()) {
        std::string error;
        if (std::optional<platform::JsonNode> document =
                platform::JsonNode::TryParse(stored, &error))
            ApplyDates(*document);
        else
            platform::Debug::LogError("AcsBonusDateParser: the stored configuration is not JSON (" +
                                      error + "); the bonus dates stay");
    }
    // Set even when the document was empty or malformed, so a later Parse does not retry until
    // Reset.
    isInitialized = true;
}

void AcsBonusDateParser::ApplyDates(const platform::JsonNode& document) {
    const platform::JsonNode dates = document[PROVIDER][CONFIG][CONTENTS];
    if (!dates.IsObject()) return;
    for (const std::shared_ptr<DatedBonusItem>& bonus : contents) {
        if (!bonus || !bonus->reward || !dates.HasKey(bonus->reward->id)) continue;
        std::string text = dates[bonus->reward->id].ToString();
        // Removes every double quote, not just the outer pair.
        text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
        bonus->ReleaseDateString(text);
    }
}

}  // namespace GameDev::DailyBonusManager
