/*
 * Turns the "offers" member of the configuration document into the per-session schedule that the
 * interstitial manager asks for. Start queues GccParse for the end of start-up, but a getter
 * called sooner runs it on the spot, and the static isInitialized makes later calls return at
 * once. GccParse chooses the document and InitOffers overwrites the scene's fields with the parts
 * it finds. The getters then join two kinds of list through VersionsFor: the numbers named by the
 * session slots, and the versions that carry those numbers.
 */
#include "remote/interstitial/AcsInfoManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/files/StreamingAssets.h"
#include "platform/prefs/Prefs.h"
#include "remote/balancer/GCCStaticData.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/interstitial/MarkData.h"
#include "startup/CustomResourcesManager.h"

namespace GameDev::InterstitialManager {

namespace {

using platform::JsonNode;

constexpr const char* kLogPrefix = "AcsInfoManager: ";

// The section of config with that name when it is an array; a section of another shape is
// logged and read as missing, so the scene's lists stay.
JsonNode ArraySection(const JsonNode& config, const char* name) {
    const JsonNode section = config[name];
    if (section.IsNull() || section.IsArray()) return section;
    platform::Debug::LogError(std::string(kLogPrefix) + "\"" + name +
                              "\" is not an array; the scene's lists stay");
    return JsonNode();
}

// Ids are compared by their JSON text without quotes, so 3 and "3" name the same window.
std::string IdText(const JsonNode& id) {
    std::string text = id.ToString();
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

// Per session slot in order, every version whose number that slot names (so one version may
// come several times). Looked up by number, so slots x versions never adds up.
template <typename Version>
std::vector<Version> VersionsFor(const std::vector<int>& numbers,
                                 const std::vector<Version>& versions) {
    // Holds pointers into versions, which stays unchanged during the call; windows are copied out
    // only for the slots that name them.
    std::unordered_map<int, std::vector<const Version*>> byNumber;
    for (const Version& version : versions) byNumber[version.NumberOfVersion].push_back(&version);
    std::vector<Version> out;
    // A number without a version adds nothing, so later slots move up: numbers {0, 7, 1} with
    // versions 0 and 1 give two entries, and the second slot then holds version 1.
    for (int n : numbers)
        if (auto it = byNumber.find(n); it != byNumber.end())
            for (const Version* version : it->second) out.push_back(*version);
    return out;
}

// Entries of a schedule section as the bound counts them: a cycle and each of its ids, a start
// id, a session slot.
std::size_t ScheduleEntries(const JsonNode& section, bool nested) {
    // For "Cycles" holding [[a, b], [c]] this gives 2 cycles + 2 ids + 1 id = 5; unnested sections
    // count just their own members.
    std::size_t entries = section.Count();
    if (nested)
        for (const auto& inner : section) entries += inner.value.Count();
    return entries;
}

// The first schedule section holding more than the schedule may, with its count; none when the
// schedule fits.
std::optional<std::pair<const char*, std::size_t>> OversizedSection(const JsonNode& cycles,
                                                                    const JsonNode& starts,
                                                                    const JsonNode& sessions) {
    const std::pair<const char*, std::size_t> counts[] = {
        {"Cycles", ScheduleEntries(cycles, true)},
        {"StartInterstitial", ScheduleEntries(starts, false)},
        {"InterstitialOnSessions", ScheduleEntries(sessions, false)},
    };
    // The limit itself still fits: 10000 entries pass, 10001 are refused. With several sections
    // too large, the first in this order is the one reported.
    for (const auto& count : counts)
        if (count.second > AcsInfoManager::MAX_SCHEDULE_ENTRIES) return count;
    return std::nullopt;
}

}  // namespace

void AcsInfoManager::Start() {
    // The callback may run after this object is gone, so it holds a Ref and tests it instead of
    // capturing this.
    platform::Ref<AcsInfoManager> self(this);
    CustomCode::CustomResourcesManager::isInitPlugin([self] {
        if (self) self->GccParse();
    });
}

void AcsInfoManager::StoreShippedDocument() {
    try {
        // Reading comes before storing, so a failed read is logged and leaves the previously
        // stored document in place.
        const std::string text = platform::StreamingAssets::ReadText(
            GCCconfigsHandler::DEFAULT_FILE, GCCStaticData::TimeoutMs());
        platform::Prefs::SetString(GCCconfigsHandler::STORAGE_KEY, text);
        platform::Prefs::Save();
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string(kLogPrefix) + "cannot read " +
                                  GCCconfigsHandler::DEFAULT_FILE + ": " + e.what());
    }
}

void AcsInfoManager::GccParse() {
    if (isInitialized) return;
    if (local)
        StoreShippedDocument();
    else
        GCCconfigsHandler::GCCConfigs();

    // Asked for after the branch above, since that step may replace the document in use.
    const std::string stored = GCCconfigsHandler::DocumentInUse();
    if (!stored.empty()) {
        std::string error;
        const std::optional<JsonNode> document = JsonNode::TryParse(stored, &error);
        if (document)
            InitOffers((*document)[OFFERS_PROVIDER]);
        else
            platform::Debug::LogError(std::string(kLogPrefix) +
                                      "the stored configuration is not JSON (" + error +
                                      "); the scene's schedule stays");
    }
    // Set even when there was no document or it did not parse, so the getters do not try again on
    // each call and go on with the scene's lists.
    isInitialized = true;
}

InterstitialDataPtr AcsInfoManager::Resolve(const JsonNode& id,
                                            const InterstitialDataPtr& fallback) const {
    const std::string text = IdText(id);
    for (const InterstitialDataPtr& data : interstitialData)
        if (data && data->id == text) return data;
    return fallback;
}

void AcsInfoManager::InitOffers(const JsonNode& currentJson) {
    // Taken before the config is looked at, so the version is recorded even if the schedule below
    // is refused.
    if (currentJson.HasKey("version")) offersVersion = currentJson["version"].AsString();
    const JsonNode config = currentJson["config"];
    if (!config.IsObject()) return;

    const JsonNode intervals = config["Interstitial"];
    for (const InterstitialDataPtr& data : interstitialData) {
        if (!data) continue;
        const JsonNode interval = intervals[data->id]["interval"];
        // The current interval is passed as the fallback for AsInt. The write goes through the
        // pointer, so other holders of the same window data see the new interval too.
        if (!interval.IsNull()) data->interval = interval.AsInt(data->interval);
    }

    const JsonNode keys = config["InterstitialKeys"];
    // Bound by reference because the flag is written into the list's own element; a copy would
    // lose it. Keys the document does not name keep their flag.
    for (InterstitialKey& key : MarkData::Load().InterstitialKeys)
        if (keys.HasKey(key.key)) key.isShowing = keys[key.key].AsBool(key.isShowing);

    // The three sections are checked for shape and size before a list is cleared, so a refusal
    // cannot leave new cycles beside old session numbers. Intervals and mark keys were applied
    // above and stay applied.
    const JsonNode cycles = ArraySection(config, "Cycles");
    const JsonNode starts = ArraySection(config, "StartInterstitial");
    const JsonNode sessions = ArraySection(config, "InterstitialOnSessions");
    if (const auto oversized = OversizedSection(cycles, starts, sessions)) {
        platform::Debug::LogError(std::string(kLogPrefix) + "\"" + oversized->first + "\" holds " +
                                  std::to_string(oversized->second) + " entries, more than the " +
                                  std::to_string(MAX_SCHEDULE_ENTRIES) +
                                  " a schedule may hold; the scene's schedule stays");
        return;
    }

    // An empty array counts as present and empties the scene's cycles; a missing section leaves
    // them.
    if (cycles.IsArray()) {
        interstitialCyclesData.clear();
        int version = 0;
        for (const auto& cycle : cycles) {
            std::vector<InterstitialDataPtr> windows;
            for (const auto& id : cycle.value)
                if (InterstitialDataPtr data = Resolve(id.value, defaultInterstitial))
                    windows.push_back(std::move(data));
            // The number is used up even when no window was resolved, so versions keep matching
            // their positions in "Cycles", which is what the session slots name.
            interstitialCyclesData.emplace_back(version++, std::move(windows));
        }
    }

    if (starts.IsArray()) {
        startInterstitialData.clear();
        int version = 0;
        for (const auto& id : starts) {
            StartInterstitialData entry;
            entry.NumberOfVersion = version++;
            // An entry whose window resolves to null is still added. That keeps the numbering in
            // step with the document, and the manager answers such an entry by starting the
            // cooldown.
            entry.interstitialData = Resolve(id.value, defaultStartInterstitial);
            startInterstitialData.push_back(std::move(entry));
        }
    }

    if (sessions.IsArray()) {
        NumberOfCycle.clear();
        NumberOfStartInterstitial.clear();
        for (const auto& session : sessions) {
            // A session without a key adds no slot to that list, so the two lists can differ in
            // length: [{Cycles: 1}, {Cycles: 0, StartInterstitial: 2}] gives cycle slots {1, 0}
            // and start slots {2}.
            if (session.value.HasKey("Cycles"))
                NumberOfCycle.push_back(session.value["Cycles"].AsInt());
            if (session.value.HasKey("StartInterstitial"))
                NumberOfStartInterstitial.push_back(session.value["StartInterstitial"].AsInt());
        }
    }
}

std::vector<InterstitialCyclesData> AcsInfoManager::GetInterstitialCycles() {
    if (!isInitialized) GccParse();
    return VersionsFor(NumberOfCycle, interstitialCyclesData);
}

std::vector<StartInterstitialData> AcsInfoManager::GetStartInterstitialDatas() {
    if (!isInitialized) GccParse();
    return VersionsFor(NumberOfStartInterstitial, startInterstitialData);
}

void AcsInfoManager::Reset() {
    // Clears the static state alone; lists and intervals already changed by InitOffers stay as
    // they are.
    offersVersion.clear();
    isInitialized = false;
}
// Exists for its initializer, which registers Reset during static initialization.
[[maybe_unused]] const bool kAcsInfoManagerStateRegistered =
    platform::ClassState::Register("AcsInfoManager", &AcsInfoManager::Reset);

}  // namespace GameDev::InterstitialManager
