#include "sdk/core/config/RovaParseJsonConfig.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/ClassState.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/files/StreamingAssets.h"
#include "platform/net/HttpRequest.h"
#include "sdk/core/SingleInstance.h"
#include "sdk/core/WaitingActions.h"

namespace RovaConfigsParser {

RovaLogging::RovaLogger& RovaParseJsonConfig::Logger() {
    // Created on first use and held by the static pointer, so the returned reference stays valid.
    static const std::shared_ptr<RovaLogging::RovaLogger> logger =
        RovaLogging::RovaLogger::GetInstance("RovaConfigParser: ");
    return *logger;
}

void RovaParseJsonConfig::isParseEnd(std::function<void()> callback) {
    RovaUtils::RunOrQueue(isInit, Init, std::move(callback));
}

std::optional<RovaBuildParams> RovaParseJsonConfig::GetRovaBuildParams() {
    // None tells the caller that nothing was loaded, which a record with empty values could not.
    if (!RovaBuildParamsInside::_loaded) return std::nullopt;
    return RovaBuildParams();
}

std::optional<RovaProjectInfo> RovaParseJsonConfig::GetRovaProjectInfo() {
    if (!RovaProjectInfoInside::_loaded) return std::nullopt;
    return RovaProjectInfo();
}

bool RovaParseJsonConfig::IsValid(const std::string& element,
                                  const std::vector<std::string>& list) {
    try {
        return std::find(list.begin(), list.end(), element) != list.end();
    } catch (const std::exception& e) {
        Logger().LogError(std::string("Error IsValid. Message: ") + e.what());
        return false;
    }
}

RovaParseJsonConfig* RovaParseJsonConfig::CreateIfMissing() {
    if (RovaParseJsonConfig* live = instance.get()) return live;
    // instance is not assigned here; Awake does that for the new component through
    // KeepFirstInstance.
    return platform::GameObject::Create(OBJECT_NAME)->AddComponent<RovaParseJsonConfig>();
}

void RovaParseJsonConfig::Reset() {
    instance.reset();
    isInit = false;
    Init.clear();
    projectInfoError = false;
    buildParamsError = false;
    appParamsError = false;
    printDebug = false;
    RovaAppConfigInside::Reset();
    RovaBuildParamsInside::Reset();
    RovaProjectInfoInside::Reset();
}
[[maybe_unused]] const bool kRovaParseJsonConfigStateRegistered =
    platform::ClassState::Register("RovaParseJsonConfig", &RovaParseJsonConfig::Reset);

void RovaParseJsonConfig::Awake() {
    // A second reader stops here, so the files are not read again over the stored values.
    if (!RovaUtils::KeepFirstInstance(this, instance)) return;
    StartCoroutine(ReadConfig(ConfigFile::AppConfig));
    StartCoroutine(ReadConfig(ConfigFile::BuildParams));
    StartCoroutine(ReadConfig(ConfigFile::ProjectInfo));
}

const char* RovaParseJsonConfig::FileName(ConfigFile file) {
    switch (file) {
        case ConfigFile::AppConfig:
            return APP_CONFIG_FILE;
        case ConfigFile::BuildParams:
            return BUILD_PARAMS_FILE;
        case ConfigFile::ProjectInfo:
            return PROJECT_INFO_FILE;
    }
    // Reached only by a value outside the three enumerators.
    return APP_CONFIG_FILE;
}

platform::Routine RovaParseJsonConfig::ReadConfig(ConfigFile file) {
    using platform::StreamingAssets;
    const std::string name = FileName(file);
    try {
        const std::string path = StreamingAssets::Combine(name);
        if (StreamingAssets::IsWebPath(path)) {
            // Inside an app package the file is only reachable as an address.
            std::unique_ptr<platform::HttpRequest> request = StreamingAssets::Fetch(name);
            // The coroutine keeps owning the request during the wait, so the raw pointer captured
            // by the lambda stays valid.
            platform::HttpRequest* pending = request.get();
            co_await platform::WaitUntil{[pending] { return pending->isDone(); }};
            if (request->result() != platform::HttpResult::Success)
                throw std::runtime_error("Could not read \"" + path + "\": " + request->error());
            Apply(file, StreamingAssets::StripBom(request->text()));
        } else {
            Apply(file, StreamingAssets::ReadText(name));
        }
    } catch (const std::exception& e) {
        // Exceptions thrown while Apply parses or stores also land here, not just failed reads.
        Fail(file, {FileReadingErrorMessage(e.what()), false, true});
    }
    // Called after each file, failed or not, because the order in which the reads finish is not
    // fixed; whichever gating file comes last gets past the check in EndInit.
    EndInit();
}

void RovaParseJsonConfig::Apply(ConfigFile file, std::string_view text) {
    const ConfigTrace toLogger = [](const std::string& line) { Logger().Log(line); };
    const ConfigTrace toPlatform = [](const std::string& line) { platform::Debug::Log(line); };
    switch (file) {
        case ConfigFile::AppConfig: {
            // Cleared before parsing and raised again by Fail, so the flag shows the outcome of
            // the latest attempt. Nothing is stored when parsing fails.
            appParamsError = false;
            // Traces of the app config go to the platform log without a prefix; those of the other
            // two files go through the tagged logger.
            auto result = ParseAppConfig(text, printDebug ? toPlatform : ConfigTrace());
            if (result.ok())
                RovaAppConfigInside::Store(*result.values);
            else
                Fail(file, result.error);
            break;
        }
        case ConfigFile::BuildParams: {
            buildParamsError = false;
            auto result = ParseBuildParams(text, printDebug ? toLogger : ConfigTrace());
            if (result.ok())
                RovaBuildParamsInside::Store(*result.values);
            else
                Fail(file, result.error);
            break;
        }
        case ConfigFile::ProjectInfo: {
            projectInfoError = false;
            auto result = ParseProjectInfo(text, printDebug ? toLogger : ConfigTrace());
            if (result.ok())
                RovaProjectInfoInside::Store(*result.values);
            else
                Fail(file, result.error);
            break;
        }
    }
}

void RovaParseJsonConfig::Fail(ConfigFile file, const ConfigError& error) {
    if (error.untagged)
        platform::Debug::LogError(error.message);
    else
        Logger().LogError(error.message);
    // The flag is raised before Quit, so code that still runs until the application ends can tell
    // which file failed.
    switch (file) {
        case ConfigFile::AppConfig:
            appParamsError = true;
            break;
        case ConfigFile::BuildParams:
            buildParamsError = true;
            break;
        case ConfigFile::ProjectInfo:
            projectInfoError = true;
            break;
    }
    // The app cannot run on a broken configuration.
    platform::Application::Quit(QUIT_EXIT_CODE);
}

void RovaParseJsonConfig::EndInit() {
    if (!RovaBuildParamsInside::_loaded || !RovaProjectInfoInside::_loaded) return;
    // Must come before the loop: a subscriber that calls isParseEnd would otherwise be queued
    // instead of run.
    isInit = true;
    // Subscribers may subscribe again while they run; they are called at once then.
    const std::vector<std::function<void()>> subscribers = Init;
    // Walks the copy, since a subscriber that changes Init could invalidate its iterators. A
    // std::exception from one subscriber is logged and the rest are still called.
    for (const auto& subscriber : subscribers) {
        try {
            subscriber();
        } catch (const std::exception& e) {
            Logger().LogException(e);
        }
    }
}

}  // namespace RovaConfigsParser
