#include "remote/balancer/GCCStaticData.h"

#include <algorithm>
#include <cmath>

#include "platform/base/ClassState.h"
#include "platform/base/Guid.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/files/StreamingAssets.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "sdk/core/config/RovaConfigRecords.h"

std::string GCCStaticData::version_app = platform::Application::version();

namespace {

constexpr const char* kLiveMode = "live";
constexpr const char* kTestMode = "test";
// GCCconfigsHandler compares options_acs with its ERROR_TEXT to spot this case, so the two texts
// have to agree.
constexpr const char* kMissing = "error";

// The text at key of acs, or "error" with the message logged when it is absent.
std::string Required(const platform::JsonNode& acs, const char* key, const std::string& message) {
    const platform::JsonNode value = acs[key];
    if (value.IsNull()) {
        platform::Debug::LogError(message);
        return kMissing;
    }
    return value.AsString();
}

}  // namespace

std::string GCCStaticData::GetMod() {
    return RovaConfigsParser::RovaBuildParamsInside::build_type == "release" ? kLiveMode
                                                                             : kTestMode;
}

std::string GCCStaticData::GetUniqueID() {
    std::string saved = platform::Prefs::GetString(UNIQUE_ID_KEY);
    // An empty saved string counts as no id.
    if (!saved.empty()) return saved;
    std::string fresh = platform::Guid::NewGuid().ToString();
    platform::Prefs::SetString(UNIQUE_ID_KEY, fresh);
    platform::Prefs::Save();
    return fresh;
}

bool GCCStaticData::UpdateVersionApp() {
    // The answer is kept because the save below makes the versions equal: a second comparison
    // would say false in the very launch that found a change.
    if (update_version.empty()) {
        const bool changed = !platform::Prefs::HasKey(VERSION_APP_KEY) ||
                             platform::Prefs::GetString(VERSION_APP_KEY) != version_app;
        if (changed) {
            platform::Prefs::SetString(VERSION_APP_KEY, version_app);
            platform::Prefs::Save();
        }
        update_version = changed ? "true" : "false";
    }
    return update_version == "true";
}

void GCCStaticData::parse_app_config() {
    // Inside an app package the file is read through an address; that wait blocks the caller,
    // so it gets the request's own limit.
    const std::string text = platform::StreamingAssets::ReadText(APP_CONFIG_FILE, TimeoutMs());
    const platform::JsonNode root = platform::JsonNode::Parse(text);
    const platform::JsonNode acs = root["acs"];
    const platform::JsonNode options = acs["options"];
    // File order matters: ReportVersions pairs the entry at index i with member i of the
    // configuration document.
    for (const auto& entry : options) listProvider.push_back(entry.value["provider"].AsString());
    if (options.IsNull()) {
        platform::Debug::LogError("Провайдеры не найдены");
        options_acs = kMissing;
    } else {
        options_acs = options.ToString();
    }
    reserve_acs_domain = Required(acs, "reserve_acs_domain", "reserve_acs_domain не найден");
    main_acs_domain = Required(acs, "main_acs_domain", "main_acs_domain не найден");
}

namespace {

std::chrono::steady_clock::duration TimeOut() {
    // Whole milliseconds, at least 1 and at most a day (also for NaN).
    double ms = std::ceil(static_cast<double>(GCCStaticData::url_timeOut) * 1000.0);
    if (!(ms >= 1.0)) ms = 1.0;
    if (ms > 86400000.0) ms = 86400000.0;
    return std::chrono::milliseconds(static_cast<long>(ms));
}

}  // namespace

std::chrono::steady_clock::time_point GCCStaticData::Deadline() {
    return allowanceEnd ? *allowanceEnd : std::chrono::steady_clock::now() + TimeOut();
}

long GCCStaticData::TimeoutMs() {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(Deadline() - std::chrono::steady_clock::now());
    return std::max<long>(1, static_cast<long>(left.count()));
}

GCCStaticData::Allowance::Allowance() : outermost_(!allowanceEnd) {
    if (outermost_) allowanceEnd = std::chrono::steady_clock::now() + TimeOut();
}

GCCStaticData::Allowance::~Allowance() {
    if (outermost_) allowanceEnd.reset();
}

void GCCStaticData::Reset() {
    url_timeOut = 10;
    one_call = false;
    update_version.clear();
    version_app = platform::Application::version();
    listProvider.clear();
    options_acs.clear();
    main_acs_domain.clear();
    reserve_acs_domain.clear();
    url_acs = "/api/v1/get-config";
    allowanceEnd.reset();
}
[[maybe_unused]] const bool kGCCStaticDataStateRegistered =
    platform::ClassState::Register("GCCStaticData", &GCCStaticData::Reset);
