/*
 * Puts class-wide state back to its starting values by calling each class's own Reset, from the
 * manager and its bundle loader to the SDKs, logger, quality setup and config parser.
 */
#include "tests/startup/StartupState.h"

#include "platform/bundles/AssetBundle.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/core/logging/RovaLoggerConsole.h"
#include "sdk/events/RovaEvents.h"
#include "sdk/events/policy/Internet.h"
#include "sdk/events/policy/PauseController.h"
#include "sdk/events/policy/Policy.h"
#include "sdk/events/policy/Sharing.h"
#include "sdk/events/units/Ad.h"
#include "startup/CustomResourcesManager.h"
#include "startup/CustomResourcesManagerAssetBundles.h"
#include "template/quality/CustomQualitySetup.h"

namespace CustomCode::testing {

// A class that gains static state needs its Reset called here too, or its values carry over within
// the process. Loaded asset bundles belong to the platform, so they are unloaded separately.
void ResetStartupState() {
    CustomResourcesManager::Reset();
    CustomResourcesManagerAssetBundles::Reset();
    platform::AssetBundle::UnloadAllAssetBundles();
    RovaEvents::RovaEvents::Reset();
    RovaEvents::Ad::Reset();
    RovaEvents::Policy::Reset();
    RovaEvents::Sharing::Reset();
    RovaEvents::Internet::Reset();
    RovaEvents::PauseController::Reset();
    Tallivo::EventManager::Reset();
    RovaLogging::RovaLoggerConsole::Reset();
    CustomQualitySetup::CustomQualitySetup::Reset();
    RovaConfigsParser::RovaParseJsonConfig::Reset();
}

}  // namespace CustomCode::testing
