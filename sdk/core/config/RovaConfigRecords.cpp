#include "sdk/core/config/RovaConfigRecords.h"

#include "platform/base/ClassState.h"

namespace RovaConfigsParser {

void RovaAppConfigInside::Store(const AppConfigValues& values) {
    main_acs_domain = values.main_acs_domain;
    reserve_acs_domain = values.reserve_acs_domain;
    build_type = values.build_type;
    inner_id = values.inner_id;
    availableLanguages = values.availableLanguages;
    // Set after the values, so the mark is not raised before they are in place.
    _loaded = true;
}

void RovaBuildParamsInside::Store(const BuildParamsValues& values) {
    bundle = values.bundle;
    innerID = values.innerID;
    platform = values.platform;
    language = values.language;
    unlock = values.unlock;
    hasBanner = values.hasBanner;
    build_type = values.build_type;
    _loaded = true;
}

// Every member but the scene list is overwritten. A field added to ProjectInfoValues needs a line
// here, and one in the RovaProjectInfo constructor if copies are to carry it.
void RovaProjectInfoInside::Store(const ProjectInfoValues& values) {
    availableLanguages = values.availableLanguages;
    resolutions = values.resolutions;
    bannerMethod = values.bannerMethod;
    bannerPosition = values.bannerPosition;
    orientation = values.orientation;
    customQualitySettings = values.customQualitySettings;
    disableAutoInterstitial = values.disableAutoInterstitial;
    crossAd = values.crossAd;
    advertisingAtTheStart = values.advertisingAtTheStart;
    eventConsole = values.eventConsole;
    startScreenOpacity = values.startScreenOpacity;
    enableRovaLoggerConsole = values.enableRovaLoggerConsole;
    customCodeDebug = values.customCodeDebug;
    debugModeForPlugins = values.debugModeForPlugins;
    interstitialDelay = values.interstitialDelay;
    // A file without a scene list leaves the setting as it was.
    if (values.autoInterstitialScenes) autoInterstitialScenes = values.autoInterstitialScenes;
    _loaded = true;
}

// The parsers' value records start from the same defaults as the class-wide ones.
void RovaAppConfigInside::Reset() {
    Store(AppConfigValues{});
    _loaded = false;
}
[[maybe_unused]] const bool kRovaAppConfigInsideStateRegistered =
    platform::ClassState::Register("RovaAppConfigInside", &RovaAppConfigInside::Reset);

void RovaBuildParamsInside::Reset() {
    Store(BuildParamsValues{});
    _loaded = false;
}
[[maybe_unused]] const bool kRovaBuildParamsInsideStateRegistered =
    platform::ClassState::Register("RovaBuildParamsInside", &RovaBuildParamsInside::Reset);

void RovaProjectInfoInside::Reset() {
    Store(ProjectInfoValues{});
    autoInterstitialScenes = nullptr;
    _loaded = false;
}
[[maybe_unused]] const bool kRovaProjectInfoInsideStateRegistered =
    platform::ClassState::Register("RovaProjectInfoInside", &RovaProjectInfoInside::Reset);

// The two ACS domains are not carried over; they can be read only from the class-wide record.
RovaAppConfig::RovaAppConfig()
    : buildType_(RovaAppConfigInside::build_type),
      innerID_(RovaAppConfigInside::inner_id),
      availableLanguages_(RovaAppConfigInside::availableLanguages),
      loaded_(RovaAppConfigInside::_loaded) {}

// The flags have no default initializers in the class, so each must be listed here to have a
// defined value.
RovaBuildParams::RovaBuildParams()
    : bundle_(RovaBuildParamsInside::bundle),
      innerID_(RovaBuildParamsInside::innerID),
      platform_(RovaBuildParamsInside::platform),
      language_(RovaBuildParamsInside::language),
      unlock_(RovaBuildParamsInside::unlock),
      hasBanner_(RovaBuildParamsInside::hasBanner),
      buildType_(RovaBuildParamsInside::build_type),
      loaded_(RovaBuildParamsInside::_loaded) {}

// Copying the scene list copies the pointer. A later Store puts a new pointer in the class-wide
// record and leaves the old list as it is, so existing objects keep the scenes they were made
// with.
RovaProjectInfo::RovaProjectInfo()
    : availableLanguages_(RovaProjectInfoInside::availableLanguages),
      resolutions_(RovaProjectInfoInside::resolutions),
      bannerMethod_(RovaProjectInfoInside::bannerMethod),
      bannerPosition_(RovaProjectInfoInside::bannerPosition),
      orientation_(RovaProjectInfoInside::orientation),
      customQualitySettings_(RovaProjectInfoInside::customQualitySettings),
      disableAutoInterstitial_(RovaProjectInfoInside::disableAutoInterstitial),
      crossAd_(RovaProjectInfoInside::crossAd),
      advertisingAtTheStart_(RovaProjectInfoInside::advertisingAtTheStart),
      eventConsole_(RovaProjectInfoInside::eventConsole),
      startScreenOpacity_(RovaProjectInfoInside::startScreenOpacity),
      enableRovaLoggerConsole_(RovaProjectInfoInside::enableRovaLoggerConsole),
      customCodeDebug_(RovaProjectInfoInside::customCodeDebug),
      debugModeForPlugins_(RovaProjectInfoInside::debugModeForPlugins),
      interstitialDelay_(RovaProjectInfoInside::interstitialDelay),
      autoInterstitialScenes_(RovaProjectInfoInside::autoInterstitialScenes),
      loaded_(RovaProjectInfoInside::_loaded) {}

}  // namespace RovaConfigsParser
