#pragma once
// Server time: once per launch it asks the world-clock service for the current time, so that
// bonuses run on the service's clock plus the real time elapsed since the answer, never on the
// device's clock. The first manager is kept across scene loads; a later one destroys itself.
#include <memory>
#include <string>

#include "bonus/time/ServerTime.h"
#include "platform/base/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class HttpRequest;
class Routine;
}  // namespace platform

class DateTimeUTCRequestManager : public platform::Component {
  public:
    // Path of the world-clock request on the service's host.
    static constexpr const char* WORLD_CLOCK_PATH = "/api/json/est/now";
    // Where the host is set: "world_clock" / "host" of "app_config.json".
    static constexpr const char* CONFIG_SECTION = "world_clock";
    // The longest the request may take; a service that never answers leaves the device time.
    static constexpr long REQUEST_TIMEOUT_MS = 10000;

    // The last service time, or the device's UTC time before the answer. Logs and throws
    // std::logic_error when no manager exists.
    static platform::DateTime CurrentDateTime();
    // The service time now: the answer advanced by the real time elapsed since it came.
    // Only meaningful once IsLoadedConfig is set.
    static platform::DateTime ServiceNow();
    // The host named in "app_config.json" (without the path); empty, logged, when the file or
    // the setting is missing.
    static std::string ReadHost();
    // Back to the state of a fresh process (in-process tests).
    static void Reset();

    // Raised once, with the service time in UTC, when a usable answer arrives.
    static inline platform::Event<platform::DateTime> onSendDate;
    // Set once a usable answer has arrived.
    static inline bool IsLoadedConfig = false;
    // Real seconds since the start at the moment of the answer.
    static inline float ConfigLoadTimeSinceStartup = 0;
    static inline platform::Ref<DateTimeUTCRequestManager> instance;

    // Becomes the instance (or destroys a second one) and takes the device's UTC time.
    void Awake() override;
    // Sends the one request of the launch.
    void Start() override;
    void OnDestroy() override;

    // Scene: the service's host; empty reads it from "app_config.json".
    std::string host;
    // The device's UTC time until the service answers, then the service's time.
    platform::DateTime currentDateTime;
    ServerTime serverTime;

  private:
    platform::Routine Request();
    // Takes the ended request's outcome: the service time, or a logged failure.
    void Answer(const platform::HttpRequest& request);
    // Takes a successful body; false (logged) when it holds no usable time.
    bool TakeAnswer(const std::string& body);
};
