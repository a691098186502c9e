/*
 * Creates the configuration reader if needed before registering the callback, so there is a reader
 * to call it.
 */
#include "sdk/analytics/ConfigReady.h"

#include "sdk/core/config/RovaParseJsonConfig.h"

namespace Tallivo {

void WhenConfigParsed(std::function<void()> onReady) {
    using RovaConfigsParser::RovaParseJsonConfig;
    RovaParseJsonConfig::CreateIfMissing();
    RovaParseJsonConfig::isParseEnd(std::move(onReady));
}

}  // namespace Tallivo
