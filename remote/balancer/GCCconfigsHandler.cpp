#include "remote/balancer/GCCconfigsHandler.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/files/StreamingAssets.h"
#include "platform/net/HttpRequest.h"
#include "platform/prefs/Prefs.h"
#include "remote/balancer/GCCStaticData.h"
#include "sdk/analytics/EventData.h"
#include "sdk/analytics/EventManager.h"

namespace {

using platform::JsonNode;

constexpr const char* kLogPrefix = "GCCconfigsHandler: ";
// Longest single wait for network activity while polling: short enough that the time-out is
// checked often, long enough not to spin.
constexpr std::chrono::milliseconds kPollSlice{50};

// The body as the service reads it: ASCII, every other character a "?" (one per UTF-16 unit,
// so a character beyond the basic plane gives two).
std::string ToAsciiBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c >= 0xF0)
            out += "??";
        else if (c >= 0xC0)
            out += '?';
        // continuation bytes belong to the character already replaced
    }
    return out;
}

std::string StoredDocument() {
    return platform::Prefs::GetString(GCCconfigsHandler::STORAGE_KEY);
}

JsonNode ParseOrNull(const std::string& text) {
    std::optional<JsonNode> parsed = JsonNode::TryParse(text);
    return parsed ? *parsed : JsonNode();
}

}  // namespace

void GCCconfigsHandler::TypeInit() {
    if (typeInitDone) return;
    typeInitDone = true;
    mod = GCCStaticData::GetMod();
    UID = GCCStaticData::GetUniqueID();
}

void GCCconfigsHandler::GCCConfigs() {
    TypeInit();
    if (GCCStaticData::one_call) return;
    // Every blocking wait of the pass comes out of one allowance counted from here.
    const GCCStaticData::Allowance allowance;
    // A new app version never uses a document stored by an older one.
    if (GCCStaticData::UpdateVersionApp()) platform::Prefs::DeleteKey(STORAGE_KEY);

    // The providers whose versions are reported come from "app_config.json" either way.
    std::string noAnswer;
    if (givenDocument) {
        ReadAppConfig();
        // A handed-in document passes the answer's check: a damaged or hand-made recording
        // must not bring what the service could never have sent.
        const std::string fault = DocumentFault(*givenDocument);
        if (fault.empty()) {
            default_storage_configs_load = *givenDocument;
        } else {
            platform::Debug::LogError(std::string(kLogPrefix) +
                                      "the given configuration document is not one (" + fault +
                                      "); it counts as a failed request");
            default_storage_configs_load = ERROR_TEXT;
        }
    } else {
        default_storage_configs_load = GetConfigs(&noAnswer);
    }
    const bool failed = default_storage_configs_load == ERROR_TEXT;
    if (failed) balancer_config = ERROR_TEXT;

    std::string document;
    if (!failed) {
        document = default_storage_configs_load;
    } else {
        document = StoredDocument();
        // A stored copy that no longer decodes or no longer has the document's shape (a
        // damaged or foreign value) is as good as none; kept, it would be used at every launch
        // the service is down.
        if (!document.empty()) {
            if (!JsonNode::TryParse(document)) {
                platform::Debug::LogError(std::string(kLogPrefix) +
                                          "the stored configuration document is not JSON; the "
                                          "shipped one takes its place");
                document.clear();
            } else if (const std::string fault = DocumentFault(document); !fault.empty()) {
                platform::Debug::LogError(std::string(kLogPrefix) +
                                          "the stored configuration document does not fit (" +
                                          fault + "); the shipped one takes its place");
                document.clear();
            }
        }
        const bool stored = !document.empty();
        if (!stored) document = ShippedDocument();
        // A service that is not running is an everyday state on a desktop, not an error: one
        // line says so and which document the game plays with.
        if (!noAnswer.empty())
            platform::Debug::Log(std::string(kLogPrefix) + "the balancer did not answer (" +
                                 noAnswer + "); the " + (stored ? "stored" : "shipped") +
                                 " configuration is used");
    }
    if (givenDocument) {
        // A replay plays on the player's data: the stored copy stays as the player's last real
        // launch left it.
        heldDocument = document;
    } else {
        if (!document.empty()) platform::Prefs::SetString(STORAGE_KEY, document);
        platform::Prefs::Save();
    }

    std::string error;
    std::optional<JsonNode> parsed = JsonNode::TryParse(DocumentInUse(), &error);
    jsonNode = parsed ? *parsed : JsonNode();
    if (!parsed && !document.empty())
        platform::Debug::LogError(std::string(kLogPrefix) +
                                  "the configuration document in use is not JSON: " + error);
    ReportVersions(jsonNode);
    GCCStaticData::one_call = true;
}

// Turns the exceptions of parse_app_config into a logged false, so a broken file leads to the
// fallbacks instead of ending the start-up.
bool GCCconfigsHandler::ReadAppConfig() {
    try {
        GCCStaticData::parse_app_config();
        return true;
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string(kLogPrefix) + "cannot read " +
                                  GCCStaticData::APP_CONFIG_FILE + ": " + e.what());
        return false;
    }
}

std::string GCCconfigsHandler::DocumentInUse() {
    return heldDocument ? *heldDocument : StoredDocument();
}

std::string GCCconfigsHandler::GetConfigs(std::string* noAnswer) {
    TypeInit();
    const GCCStaticData::Allowance allowance;
    if (!ReadAppConfig()) return ERROR_TEXT;

    const std::string url = GCCStaticData::main_acs_domain + GCCStaticData::url_acs;
    // Without a host or the providers there is no request to make: the fallbacks apply.
    if (GCCStaticData::options_acs == ERROR_TEXT || !platform::HttpRequest::IsValidUrl(url)) {
        platform::Debug::LogError(
            std::string(kLogPrefix) + "no request made: " +
            (GCCStaticData::options_acs == ERROR_TEXT
                 ? std::string("no providers")
                 : "\"" + platform::HttpRequest::AddressForLog(url) + "\" is not an address"));
        return ERROR_TEXT;
    }

    const std::string body = "{\"mode\": \"" + mod + "\",\"uid\": \"" + UID +
                             "\", \"configs\":" + GCCStaticData::options_acs + "}";
    platform::HttpRequest request("POST", url);
    request.SetBody(ToAsciiBytes(body));
    // The service expects the header under this very name, escape included.
    request.SetRequestHeader("Content%20Type", "application/json");
    request.Send();

    // Wall-clock time: a headless run's game clock may stand still while this thread waits.
    const auto deadline = GCCStaticData::Deadline();
    while (!request.isDone()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            platform::Debug::Log("timeOut превышен");
            request.Abort();
            if (noAnswer) *noAnswer = "no answer in time";
            return ERROR_TEXT;
        }
        const auto slice = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(left),
                                      std::chrono::milliseconds(1), kPollSlice);
        request.Wait(static_cast<int>(slice.count()));
    }
    if (request.result() != platform::HttpResult::Success) {
        if (noAnswer && request.result() == platform::HttpResult::ConnectionError)
            *noAnswer = request.error();
        else
            platform::Debug::LogWarning(std::string(kLogPrefix) + "the request to " +
                                        platform::HttpRequest::AddressForLog(url) +
                                        " failed: " + request.error());
        return ERROR_TEXT;
    }
    // A proxy's page, an empty body or a cut-off answer must never replace a good stored copy.
    const std::string fault = DocumentFault(request.text());
    if (!fault.empty()) {
        platform::Debug::LogError(
            std::string(kLogPrefix) + "the answer of " + platform::HttpRequest::AddressForLog(url) +
            " is not a configuration document (" + fault + "); the request counts as failed");
        return ERROR_TEXT;
    }
    return request.text();
}

// An empty result means the document fits; otherwise the first fault found is returned for the
// log. Each provider in listProvider needs an object with a string or number "version" and an
// object "config". With an empty listProvider any JSON object passes.
std::string GCCconfigsHandler::DocumentFault(const std::string& text) {
    std::string error;
    std::optional<JsonNode> document = JsonNode::TryParse(text, &error);
    if (!document) return text.empty() ? "empty body" : "not JSON: " + error;
    if (!document->IsObject()) return "not a JSON object";
    for (const std::string& provider : GCCStaticData::listProvider) {
        const JsonNode member = (*document)[provider];
        if (!member.IsObject()) return "no object for the provider \"" + provider + "\"";
        const JsonNode version = member["version"];
        if (!version.IsString() && !version.IsNumber())
            return "the provider \"" + provider + "\" has no \"version\"";
        if (!member["config"].IsObject())
            return "the provider \"" + provider + "\" has no \"config\" object";
    }
    return {};
}

// The last resort, so an unfit text is still returned. A failed read gives an empty string, which
// GCCConfigs treats as having no document.
std::string GCCconfigsHandler::ShippedDocument() {
    try {
        std::string text =
            platform::StreamingAssets::ReadText(DEFAULT_FILE, GCCStaticData::TimeoutMs());
        // Still used: it is all there is, and the getters give their fallbacks where it falls
        // short. The message tells whoever ships it.
        const std::string fault = DocumentFault(text);
        if (!fault.empty())
            platform::Debug::LogError(std::string(kLogPrefix) + DEFAULT_FILE +
                                      " does not fit the providers of " +
                                      GCCStaticData::APP_CONFIG_FILE + ": " + fault);
        return text;
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string(kLogPrefix) +
                                  "no configuration document: " + e.what());
        return {};
    }
}

void GCCconfigsHandler::ReportVersions(const JsonNode& document) {
    // A provider's version is read from the member of its name, as the answer check reads the
    // document; only where no member has its name (an older shipped file) is it read by
    // position, the members taken to follow the providers' order.
    Tallivo::EventData versions;
    for (std::size_t i = 0; i < GCCStaticData::listProvider.size(); ++i) {
        const std::string& provider = GCCStaticData::listProvider[i];
        const JsonNode member = document.HasKey(provider) ? document[provider] : document[i];
        versions.Set(provider, member["version"].AsString());
    }
    try {
        Tallivo::EventManager::LogEvent(INIT_EVENT, versions);
        Tallivo::EventManager::SetCustomData(versions);
    } catch (const std::exception& e) {
        // A provider named like a reserved analytics key: the configuration stays in use.
        platform::Debug::LogException(e);
    }
}

// Returns nullopt only when the key is absent; a key holding null comes back as a value. A missing
// provider or "config" ends like a missing parameter, with one logged message.
std::optional<JsonNode> GCCconfigsHandler::Param(const JsonNode& document,
                                                 const std::string& provider,
                                                 const std::string& param,
                                                 const char* missingMessagePrefix) {
    const JsonNode config = document[provider]["config"];
    if (!config.HasKey(param)) {
        platform::Debug::LogError(std::string(missingMessagePrefix) + "\"" + param + "\" параметр");
        return std::nullopt;
    }
    return config[param];
}

std::string GCCconfigsHandler::GetParamToString(const std::string& provider,
                                                const std::string& param) {
    TypeInit();
    const auto value = Param(jsonNode, provider, param, "Ненайдет ");
    return value ? value->ToString() : ERROR_TEXT;
}

int GCCconfigsHandler::GetParamToInt(const std::string& provider, const std::string& param) {
    TypeInit();
    const auto value = Param(ParseOrNull(DocumentInUse()), provider, param, "Не Найден ");
    return value ? value->AsInt() : 0;
}

float GCCconfigsHandler::GetParamFloat(const std::string& provider, const std::string& param) {
    TypeInit();
    const auto value = Param(jsonNode, provider, param, "Не Найден ");
    return value ? value->AsFloat() : 0.0f;
}

bool GCCconfigsHandler::GetParamBool(const std::string& provider, const std::string& param) {
    TypeInit();
    const auto value = Param(jsonNode, provider, param, "Не Найден ");
    return value ? value->AsBool() : false;
}

JsonNode GCCconfigsHandler::GetParamObject(const std::string& provider, const std::string& param) {
    TypeInit();
    const auto value = Param(jsonNode, provider, param, "Не Найден ");
    // A present value of the wrong type is logged apart from a missing one, and both give a node
    // holding an empty string.
    if (value && value->IsObject()) return *value;
    if (value)
        platform::Debug::LogError(std::string(kLogPrefix) + "\"" + param + "\" is not an object");
    return JsonNode(std::string());
}

JsonNode GCCconfigsHandler::GetParamJSONArray(const std::string& provider,
                                              const std::string& param) {
    TypeInit();
    const auto value = Param(jsonNode, provider, param, "Не Найден ");
    if (value && value->IsArray()) return *value;
    if (value)
        platform::Debug::LogError(std::string(kLogPrefix) + "\"" + param + "\" is not an array");
    return JsonNode::NewArray();
}

void GCCconfigsHandler::Reset() {
    default_storage_configs_load.clear();
    balancer_config.clear();
    jsonNode = JsonNode();
    mod.clear();
    UID.clear();
    givenDocument.reset();
    heldDocument.reset();
    typeInitDone = false;
    GCCStaticData::Reset();
}
[[maybe_unused]] const bool kGCCconfigsHandlerStateRegistered =
    platform::ClassState::Register("GCCconfigsHandler", &GCCconfigsHandler::Reset);
