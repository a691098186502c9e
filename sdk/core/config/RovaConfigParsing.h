#pragma once
// Pure parsers of the three configuration files: text in, the file's values or the failure
// message out. They never throw and never log (tracing goes to the optional callback), so the
// reader, the check tool and the fuzz targets share one definition of a valid file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RovaConfigsParser {

// Banner placement: x one of "left", "center", "right"; y one of "top", "center", "bottom".
struct banPos {
    std::string x;
    std::string y;
    bool operator==(const banPos&) const = default;
};

// One quality tier: at least `ram` megabytes of memory get `qualityLevel`.
struct CustomQualitySetting {
    std::int32_t ram = 0;
    std::int32_t qualityLevel = 0;
    std::int32_t masterTextureLimit = 0;
    bool operator==(const CustomQualitySetting&) const = default;
};

// Why a file was refused: the exact text to log.
struct ConfigError {
    std::string message;
    // True for the application configuration's field checks, written straight to the platform
    // error log; false for messages written through the reader's tagged logger.
    bool untagged = false;
    // True when the text could not be read as the expected shape at all (not JSON, a value of
    // the wrong type in a required field); the message then starts "File reading error!".
    bool readError = false;
};

// Values of "app_config.json".
struct AppConfigValues {
    std::string main_acs_domain;
    std::string reserve_acs_domain;
    std::string build_type;
    std::string inner_id;
    std::vector<std::string> availableLanguages;
};

// Values of "rova_builds.txt".
struct BuildParamsValues {
    std::string bundle;
    std::string innerID;
    std::string platform;
    std::vector<std::string> language;
    bool unlock = false;
    bool hasBanner = false;
    std::string build_type;
};

// Values of "rova_project.txt"; the root settings hold their defaults when absent.
struct ProjectInfoValues {
    std::vector<std::string> availableLanguages;
    std::vector<std::string> resolutions;
    std::string bannerMethod;
    banPos bannerPosition;
    std::string orientation;
    std::vector<CustomQualitySetting> customQualitySettings;
    bool disableAutoInterstitial = false;
    bool crossAd = false;
    bool advertisingAtTheStart = true;
    bool eventConsole = false;
    float startScreenOpacity = 0.95f;
    std::optional<std::string> enableRovaLoggerConsole;
    std::string customCodeDebug;
    std::vector<std::string> debugModeForPlugins;
    std::int32_t interstitialDelay = 60;
    // Null when the file does not list any (the setting is then left unset).
    std::shared_ptr<std::vector<std::string>> autoInterstitialScenes;
};

template <typename T>
struct ConfigParseResult {
    std::optional<T> values;  // set when the file is valid
    ConfigError error;        // set when it is not
    bool ok() const { return values.has_value(); }
};

// Receives one line per parsed value ("RovaProjectInfo.orientation = p").
using ConfigTrace = std::function<void(const std::string&)>;

// "app_config.json": the field checks through the node reader, then the languages through the
// framework's own decoder.
ConfigParseResult<AppConfigValues> ParseAppConfig(std::string_view text,
                                                  const ConfigTrace& trace = {});
// "rova_builds.txt": the first element of "build_params".
ConfigParseResult<BuildParamsValues> ParseBuildParams(std::string_view text,
                                                      const ConfigTrace& trace = {});
// "rova_project.txt": "project_info" and the SDK settings at the root.
ConfigParseResult<ProjectInfoValues> ParseProjectInfo(std::string_view text,
                                                      const ConfigTrace& trace = {});

// The message a read failure is logged with.
std::string FileReadingErrorMessage(const std::string& reason);

}  // namespace RovaConfigsParser
