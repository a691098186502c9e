/*
 * Sends shares to the bridge and reports how they ended as events. Share itself returns no result;
 * the outcome comes in through HandleShareResult, which parses the host's JSON and raises
 * Completed, Canceled or Error. The events do not carry the network's name, so a subscriber that
 * needs it has to remember what it shared.
 */
#include "sdk/events/policy/Sharing.h"

#include "platform/base/ClassState.h"
#include "platform/json/JsonNode.h"
#include "sdk/events/EventsLogger.h"
#include "sdk/events/bridges/NativeBridge.h"

namespace RovaEvents {

std::vector<std::string> Sharing::GetSocialNetworks() {
    const std::string answer = NativeBridge::GetSocialNetworks();
    std::vector<std::string> networks;
    // A bridge that reaches no plug-in answers with an empty text; that means no networks and is
    // not logged as a parse error.
    if (answer.empty()) return networks;
    std::string error;
    const std::optional<platform::JsonNode> list = platform::JsonNode::TryParse(answer, &error);
    if (!list || !list->IsArray()) {
        Logger().LogError("Error Parse Social Networks. json : " + answer);
        return networks;
    }
    for (const auto& entry : *list) networks.push_back(entry.value.AsString());
    return networks;
}

void Sharing::Reset() {
    Completed.Clear();
    Canceled.Clear();
    Error.Clear();
}
[[maybe_unused]] const bool kSharingStateRegistered =
    platform::ClassState::Register("Sharing", &Sharing::Reset);

void Sharing::Share(const std::string& networkName, const ShareParameters& parameters) {
    NativeBridge::Share(networkName, parameters);
}

void Sharing::HandleShareResult(const std::string& resultJsonString) {
    const std::optional<platform::JsonNode> result = platform::JsonNode::TryParse(resultJsonString);
    if (!result || !result->IsObject()) {
        Logger().LogError("Error Parse Event. json : " + resultJsonString);
        return;
    }
    // The JSON text form, as the plug-in's own answers are compared and passed on.
    const std::string outcome = (*result)["result"].ToString();
    // The JSON text of a string keeps its quotes, so {"result":"complete"} is compared as 10
    // characters, not 8.
    if (outcome == "\"complete\"") {
        OnCompletedEvent();
    } else if (outcome == "\"canceled\"") {
        OnCaneledEvent();
    } else if (outcome == "\"error\"") {
        const platform::JsonNode errorText = (*result)["errorText"];
        // A JSON null becomes an empty text; without this test subscribers would get the word
        // null.
        OnErrorEvent(errorText.IsNull() ? std::string() : errorText.ToString());
    }
}

void Sharing::OnCompletedEvent() {
    Completed.Invoke();
}
void Sharing::OnCaneledEvent() {
    Canceled.Invoke();
}
void Sharing::OnErrorEvent(const std::string& erroeText) {
    Error.Invoke(erroeText);
}

}  // namespace RovaEvents
