/*
 * Passes on the language list from the loaded build parameters, or nothing when there are none.
 */
#include "localization/BuildLanguages.h"

#if SKYFARE_HAS_SDK_CORE
#include "sdk/core/config/RovaParseJsonConfig.h"
#endif

std::optional<std::vector<std::string>> BuildLanguages() {
#if SKYFARE_HAS_SDK_CORE
    if (auto params = RovaConfigsParser::RovaParseJsonConfig::GetRovaBuildParams())
        return params->language();
#endif
    return std::nullopt;
}
