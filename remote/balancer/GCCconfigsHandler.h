#pragma once
// The balancer client: once per process it asks the remote-configuration service for the
// configuration document, keeps the document to use (the fresh answer, else the stored copy,
// else the file shipped in the streaming assets) in the settings store, parses it and reports
// the providers' configuration versions to analytics. Typed getters read the document.
//
// The pass blocks the calling (main) thread for at most GCCStaticData::url_timeOut seconds of
// wall-clock time in all, whatever clock the frame loop runs on: reading app_config.json, the
// request and reading the shipped file share that allowance.
#include <optional>
#include <string>

#include "platform/json/JsonNode.h"

class GCCconfigsHandler {
  public:
    // Settings-store key of the document in use.
    static constexpr const char* STORAGE_KEY = "default_storage_configs";
    // The document shipped in the streaming assets, used when nothing better is at hand.
    static constexpr const char* DEFAULT_FILE = "default_storage_config.json";
    // Analytics event that carries the configuration versions.
    static constexpr const char* INIT_EVENT = "init balancer";
    // What GetConfigs returns, and balancer_config holds, when the request failed.
    static constexpr const char* ERROR_TEXT = "error";

    // The configuration pass; does nothing after the first complete pass of the process.
    static void GCCConfigs();
    // Posts the one request and returns the answer, or "error" when it failed, timed out, or
    // the answer is not a document with a "version" and a "config" object for every provider.
    // Where the service did not answer (no connection, time-out), why goes to noAnswer when
    // given, for the caller to tell with the fallback it takes; else it is logged here.
    static std::string GetConfigs(std::string* noAnswer = nullptr);

    // Getters of jsonNode[provider]["config"][param]; a missing parameter is logged and gives
    // the fallback named.
    // The value as JSON text (a text keeps its quotes); "error".
    static std::string GetParamToString(const std::string& provider, const std::string& param);
    // Read from the document in use (the stored one), parsed again at each call; 0.
    static int GetParamToInt(const std::string& provider, const std::string& param);
    // 0.
    static float GetParamFloat(const std::string& provider, const std::string& param);
    // false.
    static bool GetParamBool(const std::string& provider, const std::string& param);
    // The object; an empty text node.
    static platform::JsonNode GetParamObject(const std::string& provider, const std::string& param);
    // The array; a new empty array.
    static platform::JsonNode GetParamJSONArray(const std::string& provider,
                                                const std::string& param);

    // The document the pass settled on (as stored, or as held for a given document); empty
    // before the first pass or when there was none to be had.
    static std::string DocumentInUse();

    // Back to the start-up state, GCCStaticData's fields included (in-process tests; a second
    // "launch").
    static void Reset();

    // The request's outcome: the answer text or "error"; empty before the first pass.
    static inline std::string default_storage_configs_load;
    // "error" after a failed request.
    static inline std::string balancer_config;
    // The parsed document in use; null before the first pass.
    static inline platform::JsonNode jsonNode;
    // Request mode and installation id, taken when the handler is first used.
    static inline std::string mod;
    static inline std::string UID;
    // A document handed in from outside (the one a recorded run used): the pass takes it as the
    // answer, when it passes the answer's check, and asks no service, so a replay sees what its
    // run saw. The pass then writes nothing to the store: the document in use is held in memory.
    static inline std::optional<std::string> givenDocument;

  private:
    // Takes mod and UID on the handler's first use.
    static void TypeInit();
    // Reads "app_config.json" into GCCStaticData; false (logged) when it cannot be read.
    static bool ReadAppConfig();
    // Why text cannot serve as the document; empty when it can.
    static std::string DocumentFault(const std::string& text);
    // The document text to use when nothing is stored and the request failed; empty (logged)
    // when the shipped file cannot be read.
    static std::string ShippedDocument();
    // "init balancer" and the custom data with each provider's version.
    static void ReportVersions(const platform::JsonNode& document);
    // The member at param of the provider's "config" in document, or nothing (logged with the
    // getter's message) when it is missing.
    static std::optional<platform::JsonNode> Param(const platform::JsonNode& document,
                                                   const std::string& provider,
                                                   const std::string& param,
                                                   const char* missingMessagePrefix);

    static inline bool typeInitDone = false;
    // The document in use when it was handed in rather than stored; see givenDocument.
    static inline std::optional<std::string> heldDocument;
};
