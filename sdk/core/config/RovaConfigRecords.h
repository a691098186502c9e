#pragma once
// The values of the three configuration files: class-wide records that the reader fills once per
// process, and plain copies of them that callers can ask for and keep.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/config/RovaConfigParsing.h"

namespace RovaConfigsParser {

// "app_config.json": hosts of the remote-configuration service and the build identity.
struct RovaAppConfigInside {
    static inline std::string main_acs_domain;
    static inline std::string reserve_acs_domain;
    static inline std::string build_type;
    static inline std::string inner_id;
    static inline std::vector<std::string> availableLanguages;
    // True once the file was read without error.
    static inline bool _loaded = false;

    // Takes the values of a valid file and marks it loaded.
    static void Store(const AppConfigValues& values);
    // Back to the start-up state: no values, not loaded (in-process tests).
    static void Reset();
};

// "rova_builds.txt": the build parameters.
struct RovaBuildParamsInside {
    static inline std::string bundle;
    static inline std::string innerID;
    static inline std::string platform;
    static inline std::vector<std::string> language;
    // A test build in which the garage hands out test coins.
    static inline bool unlock = false;
    static inline bool hasBanner = false;
    // One of "release", "test", "screenshot".
    static inline std::string build_type;
    static inline bool _loaded = false;

    static void Store(const BuildParamsValues& values);
    // Back to the start-up state: no values, not loaded (in-process tests).
    static void Reset();
};

// "rova_project.txt": banner placement, orientation, quality tiers and the SDK settings.
struct RovaProjectInfoInside {
    static inline std::vector<std::string> availableLanguages;
    static inline std::vector<std::string> resolutions;
    static inline std::string bannerMethod;
    static inline banPos bannerPosition;
    // One of "ll", "lr", "p", "pud", "ar".
    static inline std::string orientation;
    static inline std::vector<CustomQualitySetting> customQualitySettings;
    static inline bool disableAutoInterstitial = false;
    static inline bool crossAd = false;
    static inline bool advertisingAtTheStart = true;
    static inline bool eventConsole = false;
    static inline float startScreenOpacity = 0.95f;
    // Present (any text, even "false") when the log console is to be switched on.
    static inline std::optional<std::string> enableRovaLoggerConsole;
    // "True" or "False" when the file gives a boolean, empty when it does not.
    static inline std::string customCodeDebug;
    // Names of start-up-manager switches to turn on.
    static inline std::vector<std::string> debugModeForPlugins;
    // Seconds.
    static inline std::int32_t interstitialDelay = 60;
    // Scene names; null when the file does not list any.
    static inline std::shared_ptr<std::vector<std::string>> autoInterstitialScenes;
    static inline bool _loaded = false;

    static void Store(const ProjectInfoValues& values);
    // Back to the start-up state: no values, no scene list, not loaded (in-process tests).
    static void Reset();
};

// A copy of RovaAppConfigInside as it is when the copy is made.
class RovaAppConfig {
  public:
    RovaAppConfig();
    const std::string& buildType() const { return buildType_; }
    const std::string& innerID() const { return innerID_; }
    const std::vector<std::string>& availableLanguages() const { return availableLanguages_; }
    bool _loaded() const { return loaded_; }

  private:
    std::string buildType_;
    std::string innerID_;
    std::vector<std::string> availableLanguages_;
    bool loaded_;
};

// A copy of RovaBuildParamsInside as it is when the copy is made.
class RovaBuildParams {
  public:
    RovaBuildParams();
    const std::string& bundle() const { return bundle_; }
    const std::string& innerID() const { return innerID_; }
    const std::string& platform() const { return platform_; }
    const std::vector<std::string>& language() const { return language_; }
    bool unlock() const { return unlock_; }
    bool hasBanner() const { return hasBanner_; }
    const std::string& build_type() const { return buildType_; }
    bool _loaded() const { return loaded_; }

  private:
    std::string bundle_;
    std::string innerID_;
    std::string platform_;
    std::vector<std::string> language_;
    bool unlock_;
    bool hasBanner_;
    std::string buildType_;
    bool loaded_;
};

// A copy of RovaProjectInfoInside as it is when the copy is made; the scene list is shared with
// the class-wide record, everything else is copied.
class RovaProjectInfo {
  public:
    using banPos = RovaConfigsParser::banPos;
    using CustomQualitySetting = RovaConfigsParser::CustomQualitySetting;

    RovaProjectInfo();
    const std::vector<std::string>& availableLanguages() const { return availableLanguages_; }
    const std::vector<std::string>& resolutions() const { return resolutions_; }
    const std::string& bannerMethod() const { return bannerMethod_; }
    const banPos& bannerPosition() const { return bannerPosition_; }
    const std::string& orientation() const { return orientation_; }
    const std::vector<CustomQualitySetting>& customQualitySettings() const {
        return customQualitySettings_;
    }
    bool disableAutoInterstitial() const { return disableAutoInterstitial_; }
    bool crossAd() const { return crossAd_; }
    bool advertisingAtTheStart() const { return advertisingAtTheStart_; }
    bool eventConsole() const { return eventConsole_; }
    float startScreenOpacity() const { return startScreenOpacity_; }
    const std::optional<std::string>& enableRovaLoggerConsole() const {
        return enableRovaLoggerConsole_;
    }
    const std::string& customCodeDebug() const { return customCodeDebug_; }
    const std::vector<std::string>& debugModeForPlugins() const { return debugModeForPlugins_; }
    std::int32_t interstitialDelay() const { return interstitialDelay_; }
    const std::shared_ptr<std::vector<std::string>>& autoInterstitialScenes() const {
        return autoInterstitialScenes_;
    }
    bool _loaded() const { return loaded_; }

  private:
    std::vector<std::string> availableLanguages_;
    std::vector<std::string> resolutions_;
    std::string bannerMethod_;
    banPos bannerPosition_;
    std::string orientation_;
    std::vector<CustomQualitySetting> customQualitySettings_;
    bool disableAutoInterstitial_;
    bool crossAd_;
    bool advertisingAtTheStart_;
    bool eventConsole_;
    float startScreenOpacity_;
    std::optional<std::string> enableRovaLoggerConsole_;
    std::string customCodeDebug_;
    std::vector<std::string> debugModeForPlugins_;
    std::int32_t interstitialDelay_;
    std::shared_ptr<std::vector<std::string>> autoInterstitialScenes_;
    bool loaded_;
};

}  // namespace RovaConfigsParser
