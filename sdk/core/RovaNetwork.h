#pragma once
// The framework's connectivity test and simple HTTP requests (GET, file download, form POST).
// The plain forms block the caller until the answer arrives; the routine form waits frame by
// frame instead. Everything is static; the class may also sit on a scene object, where the
// first one survives scene loads and any later one destroys itself.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "sdk/core/logging/RovaLogger.h"

namespace RovaUtils {

// One form field of a POST.
struct UrlParam {
    std::string name;
    std::string value;
};

class RovaNetwork : public platform::Behaviour {
  public:
    // The user agent every request sends, written exactly so.
    static constexpr const char* USER_AGENT = "User-Agent=Mozilla/5.0 Firefox/1.0.7";
    // Whole-request limit of GetRequest and PostRequest (and its routine), so a server that
    // accepts and never answers cannot hold the caller.
    static constexpr long REQUEST_TIMEOUT_MS = 10000;
    // FileGetRequest has no whole-request limit, so a large file on a slow but live link is
    // not cut off; it is given up once it moves fewer than DOWNLOAD_LOW_SPEED_BYTES bytes per
    // second for DOWNLOAD_LOW_SPEED_SECONDS seconds in a row, answer not started included.
    static constexpr long DOWNLOAD_LOW_SPEED_BYTES = 256;
    static constexpr long DOWNLOAD_LOW_SPEED_SECONDS = 30;

    // The limits in force; tests shorten them.
    static inline long requestTimeoutMs = REQUEST_TIMEOUT_MS;
    static inline long downloadLowSpeedBytes = DOWNLOAD_LOW_SPEED_BYTES;
    static inline long downloadLowSpeedSeconds = DOWNLOAD_LOW_SPEED_SECONDS;

    // Text of the last answer of PostRequest or PostRequestRoutine.
    static inline std::string postRequestResult;
    // Set to stop a running FileGetRequest; cleared when the download ends. May be set from
    // any thread.
    static inline std::atomic<bool> stopDownload{false};
    // Raised when a GetRequest fails on the web (no answer, time-out, error status, or an
    // answer too large to hold in memory).
    static inline platform::Event<> ErrorWebDownload;
    // Logs each request and answer; also lets logged addresses keep their query and user part.
    static inline bool printDebug = false;

    // True when the internet is reachable over a carrier or a local network.
    static bool IsConnected();
    // The answer text of a GET of url + urlParams; empty (and ErrorWebDownload) on a web
    // failure. A URL that cannot be requested throws std::invalid_argument.
    static std::string GetRequest(const std::string& url, const std::string& urlParams);
    // Downloads url + urlParams into filePathToDownload: "Downloaded file : " + path, or empty
    // when stopped (the partial file is deleted). Web and file failures throw
    // std::runtime_error, a bad URL std::invalid_argument.
    static std::string FileGetRequest(const std::string& url, const std::string& urlParams,
                                      const std::string& filePathToDownload);
    // The answer text of a form POST of the fields in order, also kept in postRequestResult;
    // empty when the request failed (also on a time-out, see REQUEST_TIMEOUT_MS).
    static std::string PostRequest(const std::string& url, const std::vector<UrlParam>& urlParams);
    // PostRequest as a routine: it waits frame by frame and leaves the answer in
    // postRequestResult.
    static platform::Routine PostRequestRoutine(std::string url, std::vector<UrlParam> urlParams);
    // Asks a running file download to stop.
    static void StopDownload();
    // Back to the start-up state: no instance, no answer, no stop request, no ErrorWebDownload
    // handlers, no tracing (in-process tests).
    static void Reset();

    // When the object wakes: the first one becomes the instance and is kept across scene
    // loads; a later one destroys its object.
    void Awake() override;

  private:
    static RovaLogging::RovaLogger& Logger();
    static inline platform::Ref<RovaNetwork> instance;
};

}  // namespace RovaUtils
