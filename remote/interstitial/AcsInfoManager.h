#pragma once
// The schedule from the remote configuration: once start-up has ended it reads the "offers"
// provider of the configuration document (after the balancer pass, or from the shipped file in
// local mode) into cycle and start versions, per-session choices, window intervals and mark
// keys. Sections the document lacks keep what the scene and the assets set.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/json/JsonNode.h"
#include "remote/interstitial/AbstractInterstitialCyclesManager.h"

namespace GameDev::InterstitialManager {

class AcsInfoManager : public AbstractInterstitialCyclesManager {
  public:
    // Provider of the configuration document that carries the schedule.
    static constexpr const char* OFFERS_PROVIDER = "offers";
    // Most entries one schedule section of the document may hold (in "Cycles" a cycle and each
    // of its ids count): a document with more is refused, logged, for the scene's schedule.
    static constexpr std::size_t MAX_SCHEDULE_ENTRIES = 10000;

    // The cycle version of each session slot (reads the configuration first if not yet done).
    std::vector<InterstitialCyclesData> GetInterstitialCycles() override;
    // The start version of each session slot (reads the configuration first if not yet done).
    std::vector<StartInterstitialData> GetStartInterstitialDatas() override;
    // Once per process: takes the configuration document and applies its "offers" member.
    virtual void GccParse();
    // Applies the "offers" member of the document; a missing part changes nothing, and a
    // schedule section beyond MAX_SCHEDULE_ENTRIES (logged) leaves the whole schedule as set.
    virtual void InitOffers(const platform::JsonNode& currentJson);

    // Before the first frame: queues GccParse for the end of start-up.
    void Start() override;

    // The "version" of the applied "offers" member; empty before.
    static const std::string& OffersVersion() { return offersVersion; }
    static void OffersVersion(const std::string& value) { offersVersion = value; }
    // Set once the configuration has been read in this process.
    static bool IsInitialized() { return isInitialized; }
    static void IsInitialized(bool value) { isInitialized = value; }
    // Back to the state before any configuration was read (in-process tests).
    static void Reset();

    // Scene: read the shipped "default_storage_config.json" instead of asking the service.
    bool local = false;
    // Scene: what an unknown start id resolves to (none: the entry is skipped).
    InterstitialDataPtr defaultStartInterstitial;
    // Scene: what an unknown cycle id resolves to (none: the entry is skipped).
    InterstitialDataPtr defaultInterstitial;
    // Scene: every window data the configuration may name, matched by id.
    std::vector<InterstitialDataPtr> interstitialData;
    // Per session slot, the cycle version and the start version to use.
    std::vector<int> NumberOfCycle;
    std::vector<int> NumberOfStartInterstitial;
    // The versions, each with its number.
    std::vector<InterstitialCyclesData> interstitialCyclesData;
    std::vector<StartInterstitialData> startInterstitialData;

    static inline std::string offersVersion;
    static inline bool isInitialized = false;

    // Saves the shipped document as the one in use (local mode; also the bonus dates' parser).
    static void StoreShippedDocument();

  private:
    // The known data with that id (first match), else fallback.
    InterstitialDataPtr Resolve(const platform::JsonNode& id,
                                const InterstitialDataPtr& fallback) const;
};

}  // namespace GameDev::InterstitialManager
