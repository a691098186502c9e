#pragma once
// What the balancer client knows before it asks: the service's hosts and the providers from
// "app_config.json", the request mode, the installation id and whether the app version changed
// since the last start. Class-wide, one copy per process.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

class GCCStaticData {
  public:
    // Settings-store keys.
    static constexpr const char* UNIQUE_ID_KEY = "uniqueID";
    static constexpr const char* VERSION_APP_KEY = "vers_app";
    static constexpr const char* APP_CONFIG_FILE = "app_config.json";

    // "live" for a release build (build parameters' build type exactly "release"), else "test".
    static std::string GetMod();
    // The saved installation id; on the first start a new lower-case GUID, saved (and the store
    // flushed) before it is returned.
    static std::string GetUniqueID();
    // True when version_app differs from the version saved at the last start (or none is
    // saved); decided once per process, and the new version is saved when it differs.
    static bool UpdateVersionApp();
    // Reads "app_config.json" from the streaming assets into listProvider (appended to),
    // options_acs, main_acs_domain and reserve_acs_domain; a missing key is logged and reads as
    // "error". Throws when the file cannot be read or is not JSON.
    static void parse_app_config();
    // What a blocking wait may take, in whole milliseconds and at least 1 (0 would mean no
    // limit to the transfer): what is left of the allowance under way, else url_timeOut.
    static long TimeoutMs();
    // When a blocking wait must give up: the end of the allowance under way, else url_timeOut
    // from now.
    static std::chrono::steady_clock::time_point Deadline();

    // One blocking allowance of url_timeOut seconds from its creation, shared by every wait
    // while it lives (app_config.json, the request, the shipped file), so that slow packed
    // assets and a slow service together block no longer than one of them may. An allowance
    // made while another lives shares the outer one.
    class Allowance {
      public:
        Allowance();
        ~Allowance();
        Allowance(const Allowance&) = delete;
        Allowance& operator=(const Allowance&) = delete;

      private:
        bool outermost_;
    };

    // Back to the start-up state (in-process tests; a second "launch").
    static void Reset();

    // Seconds a configuration pass (or a read of a packed streaming-asset file outside one) may
    // block the caller.
    static inline float url_timeOut = 10;
    // Set after the first complete configuration pass.
    static inline bool one_call = false;
    // The app-version check's result once made: "true" or "false"; empty before.
    static inline std::string update_version;
    // The release version of this build (the platform's application version).
    static std::string version_app;
    // Provider names from "app_config.json", in file order.
    static inline std::vector<std::string> listProvider;
    // JSON text of the providers array, sent with the request.
    static inline std::string options_acs;
    static inline std::string main_acs_domain;
    // Kept for completeness: no request uses the reserve host.
    static inline std::string reserve_acs_domain;
    // Path of the request on the main host.
    static inline std::string url_acs = "/api/v1/get-config";

  private:
    // The end of the allowance under way; none outside one.
    static inline std::optional<std::chrono::steady_clock::time_point> allowanceEnd;
};
