#include "sdk/core/RovaNetwork.h"

#include <stdexcept>

#include "platform/base/ClassState.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Network.h"
#include "sdk/core/SingleInstance.h"

namespace RovaUtils {

using platform::HttpRequest;
using platform::HttpResult;

namespace {

// Polls in short waits so a blocking request does not spin the processor.
void WaitFor(HttpRequest& request) {
    while (!request.Wait(10)) {
    }
}

std::string WithoutBom(std::string text) {
    // A text shorter than three bytes simply compares unequal, so empty answers pass through. The
    // five bytes EF BB BF 7B 7D become the two bytes "{}".
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// Addresses go to the log without their query and user part unless debug output is on.
std::string ForLog(const std::string& address) {
    return HttpRequest::AddressForLog(address, RovaNetwork::printDebug);
}

std::unique_ptr<HttpRequest> MakePost(const std::string& url,
                                      const std::vector<UrlParam>& urlParams) {
    std::vector<HttpRequest::Field> fields;
    fields.reserve(urlParams.size());
    // Copies the fields in the caller's order and keeps repeated names, since nothing is merged or
    // sorted.
    for (const auto& p : urlParams) fields.emplace_back(p.name, p.value);
    auto request = HttpRequest::PostForm(url, fields);
    request->SetTimeoutMs(RovaNetwork::requestTimeoutMs);
    return request;
}

// Logs and throws when a request cannot go to this address.
void RequireValidAddress(RovaLogging::RovaLogger& logger, const std::string& address) {
    if (HttpRequest::IsValidUrl(address)) return;
    // The message is likely to be logged by the caller, so it names the address the same way.
    logger.LogError("Invalid request address: " + ForLog(address));
    throw std::invalid_argument("Invalid URI: " + ForLog(address));
}

// The answer of a finished POST: its text, or empty (and an error line) when it failed.
std::string PostAnswer(RovaLogging::RovaLogger& logger, const HttpRequest& request,
                       const std::string& url) {
    if (request.result() == HttpResult::Success) return request.text();
    logger.LogError("POST " + ForLog(url) + " failed: " + request.error());
    return "";
}

// Clears stopDownload however a download ends.
struct StopFlagReset {
    // Being a destructor, this also runs when the download throws, so an old stop request cannot
    // cancel the next download.
    ~StopFlagReset() { RovaNetwork::stopDownload = false; }
};

}  // namespace

RovaLogging::RovaLogger& RovaNetwork::Logger() {
    // Created on the first call and held for the rest of the program, which keeps the returned
    // reference valid.
    static auto logger = RovaLogging::RovaLogger::GetInstance("RovaNetwork: ");
    return *logger;
}

bool RovaNetwork::IsConnected() {
    auto reach = platform::Network::InternetReachability();
    return reach == platform::NetworkReachability::ViaCarrierDataNetwork ||
           reach == platform::NetworkReachability::ViaLocalAreaNetwork;
}

std::string RovaNetwork::GetRequest(const std::string& url, const std::string& urlParams) {
    // The parts are joined as they are, so the caller supplies the "?" and any escaping: "items"
    // and "?page=2" give "items?page=2".
    const std::string address = url + urlParams;
    if (printDebug) Logger().LogWarning("Request to send : GET " + ForLog(address));
    RequireValidAddress(Logger(), address);
    auto request = HttpRequest::Get(address);
    request->SetUserAgent(USER_AGENT);
    request->SetContentType("application/x-www-form-urlencoded");
    request->SetTimeoutMs(requestTimeoutMs);
    request->Send();
    WaitFor(*request);
    if (request->result() != HttpResult::Success) {
        Logger().LogError("GET " + ForLog(address) + " failed: " + request->error());
        ErrorWebDownload.Invoke();
        return "";
    }
    return WithoutBom(request->text());
}

std::string RovaNetwork::FileGetRequest(const std::string& url, const std::string& urlParams,
                                        const std::string& filePathToDownload) {
    // Declared before the address check so that a rejected address clears the flag too. The flag
    // is not cleared on entry: a stop set before the call still ends this download at the first
    // unfinished poll.
    StopFlagReset resetAtEnd;
    const std::string address = url + urlParams;
    if (printDebug) Logger().LogWarning("Request to get files : GET " + ForLog(address));
    RequireValidAddress(Logger(), address);
    auto request = HttpRequest::Get(address);
    request->SetUserAgent(USER_AGENT);
    request->SetLowSpeedLimit(downloadLowSpeedBytes, downloadLowSpeedSeconds);
    request->SetDownloadFile(filePathToDownload);
    request->Send();
    // The flag is read only after a wait that leaves the request unfinished. A stop arriving as
    // the transfer completes is therefore ignored, and the normal result is reported.
    while (!request->Wait(10)) {
        if (stopDownload) {
            // Aborting closes and deletes the partly written file.
            request->Abort();
            return "";
        }
    }
    if (request->result() != HttpResult::Success) {
        Logger().LogError("Download of " + ForLog(address) + " failed: " + request->error());
        throw std::runtime_error(request->error());
    }
    return "Downloaded file : " + filePathToDownload;
}

std::string RovaNetwork::PostRequest(const std::string& url,
                                     const std::vector<UrlParam>& urlParams) {
    auto request = MakePost(url, urlParams);
    request->Send();
    WaitFor(*request);
    const std::string answer = PostAnswer(Logger(), *request, url);
    if (printDebug) Logger().Log("Auth result : " + answer);
    // A failed request stores empty text here, replacing any earlier answer.
    postRequestResult = answer;
    return answer;
}

// The parameters are taken by value because the routine can outlive the caller's arguments across
// its suspension.
platform::Routine RovaNetwork::PostRequestRoutine(std::string url,
                                                  std::vector<UrlParam> urlParams) {
    auto request = MakePost(url, urlParams);
    request->Send();
    // Capturing by reference works because request lives in the coroutine frame until the routine
    // ends.
    co_await platform::WaitUntil{[&request] { return request->isDone(); }};
    const std::string answer = PostAnswer(Logger(), *request, url);
    if (printDebug) Logger().Log("Auth result : " + answer);
    // With several POSTs running, the last to finish decides what is stored here.
    postRequestResult = answer;
}

void RovaNetwork::StopDownload() {
    stopDownload = true;
}

void RovaNetwork::Reset() {
    instance.reset();
    postRequestResult.clear();
    stopDownload = false;
    ErrorWebDownload.Clear();
    printDebug = false;
}
[[maybe_unused]] const bool kRovaNetworkStateRegistered =
    platform::ClassState::Register("RovaNetwork", &RovaNetwork::Reset);

void RovaNetwork::Awake() {
    KeepFirstInstance(this, instance);
}

}  // namespace RovaUtils
