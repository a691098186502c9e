#include "bonus/time/DateTimeUTCRequestManager.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "bonus/BonusReset.h"
#include "bonus/time/ElapsedTime.h"
#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/files/StreamingAssets.h"
#include "platform/json/JsonNode.h"
#include "platform/net/HttpRequest.h"
#include "remote/balancer/GCCStaticData.h"
#include "sdk/core/SingleInstance.h"

namespace {

// Answers are echoed to the log; a runaway body is cut so that it cannot flood it.
constexpr std::size_t kLoggedBodyBytes = 512;

std::string ForLog(const std::string& body) {
    return body.size() <= kLoggedBodyBytes ? body : body.substr(0, kLoggedBodyBytes) + "...";
}

}  // namespace

platform::DateTime DateTimeUTCRequestManager::CurrentDateTime() {
    if (!instance) {
        platform::Debug::LogError("ОБъект DateTimeUTCRequestManager не создан");
        throw std::logic_error("ОБъект DateTimeUTCRequestManager не создан");
    }
    return instance->currentDateTime;
}

platform::DateTime DateTimeUTCRequestManager::ServiceNow() {
    return GameDev::DailyBonusManager::AdvancedByRealTime(CurrentDateTime(),
                                                          ConfigLoadTimeSinceStartup);
}

std::string DateTimeUTCRequestManager::ReadHost() {
    try {
        const std::string text = platform::StreamingAssets::ReadText(GCCStaticData::APP_CONFIG_FILE,
                                                                     GCCStaticData::TimeoutMs());
        const std::optional<platform::JsonNode> root = platform::JsonNode::TryParse(text);
        const platform::JsonNode hostNode =
            root ? (*root)[CONFIG_SECTION]["host"] : platform::JsonNode();
        if (hostNode.IsString() && !hostNode.AsString().empty()) return hostNode.AsString();
        platform::Debug::LogError(std::string("[Webrequest] ") + GCCStaticData::APP_CONFIG_FILE +
                                  " names no \"" + CONFIG_SECTION +
                                  "\" host; the device's time stays in use");
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("[Webrequest] cannot read ") +
                                  GCCStaticData::APP_CONFIG_FILE + ": " + e.what());
    }
    return "";
}

void DateTimeUTCRequestManager::Reset() {
    onSendDate.Clear();
    IsLoadedConfig = false;
    ConfigLoadTimeSinceStartup = 0;
    instance = nullptr;
}
// Every bonus's class-wide state (the clock, the dates read, the handler containers) is reset
// together from here: this file is in every program that has bonuses.
[[maybe_unused]] const bool kDailyBonusManagerStateRegistered =
    platform::ClassState::Register("DailyBonusManager", &GameDev::DailyBonusManager::ResetAll);

void DateTimeUTCRequestManager::Awake() {
    if (!RovaUtils::KeepFirstInstance(this, instance)) return;
    currentDateTime = platform::DateTime::UtcNow();
}

void DateTimeUTCRequestManager::Start() {
    if (instance.get() == this) StartCoroutine(Request());
}

void DateTimeUTCRequestManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

platform::Routine DateTimeUTCRequestManager::Request() {
    if (host.empty()) host = ReadHost();
    if (host.empty()) co_return;
    const std::string url = host + WORLD_CLOCK_PATH;
    std::unique_ptr<platform::HttpRequest> request = platform::HttpRequest::Get(url);
    request->SetTimeoutMs(REQUEST_TIMEOUT_MS);
    request->Send();
    platform::HttpRequest* pending = request.get();
    co_await platform::WaitUntil{[pending] { return pending->isDone(); }};
    Answer(*request);
}

void DateTimeUTCRequestManager::Answer(const platform::HttpRequest& request) {
    if (request.result() == platform::HttpResult::ProtocolError) {
        // Every error status counts as a failure, not only 400 and 502: an error page would
        // otherwise be taken for the time.
        platform::Debug::LogWarning("[Webrequest] error " + ForLog(request.text()));
        return;
    }
    if (request.result() != platform::HttpResult::Success) {
        // A clock service that is not there is an everyday state of a desktop launch: the line
        // goes to the log at message level, not as a warning.
        platform::Debug::Log(
            "[Webrequest] error on url=" + platform::HttpRequest::AddressForLog(request.url()) +
            "; error=" + request.error());
        return;
    }
    if (!TakeAnswer(request.text())) return;
    platform::Debug::Log("[Webrequest] successful=" + ForLog(request.text()));
    IsLoadedConfig = true;
    ConfigLoadTimeSinceStartup = platform::Time::realtimeSinceStartup();
    onSendDate.Invoke(currentDateTime);
}

bool DateTimeUTCRequestManager::TakeAnswer(const std::string& body) {
    const std::optional<ServerTime> answer = ServerTime::FromJson(body);
    const std::optional<platform::DateTime> now =
        answer ? answer->CurrentUtc() : std::optional<platform::DateTime>();
    if (!now) {
        // A body that does not parse is a failure too; the device's time stays in use.
        platform::Debug::LogWarning("[Webrequest] error " + ForLog(body) +
                                    " (no date-time in \"currentDateTime\")");
        return false;
    }
    serverTime = *answer;
    currentDateTime = *now;
    return true;
}
