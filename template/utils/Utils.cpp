/*
 * Filters log lines by a shared threshold and answers questions about the build from the loaded
 * configuration. Errors bypass the threshold. The build getters go through one file-local helper
 * that turns absent parameters into an exception, so they have to run after the configuration is
 * loaded.
 */
#include "template/utils/Utils.h"

#include "platform/core/Debug.h"
#include "platform/ui/Scrollbar.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "template/utils/NullReferenceException.h"

namespace Template {

void Utils::ResetDebugLevel() {
    DebugLevel = DefaultDebugLevel;
}

void Utils::PrintSimpleMessage(const std::string& message, int level) {
    // A larger level means a less important line: at the default threshold of 16, level 17 is
    // dropped and level 16 is written.
    if (DebugLevel < level) return;
    platform::Debug::Log("log(" + std::to_string(level) + "): " + message);
}

void Utils::PrintWarningMessage(const std::string& message, int level) {
    if (DebugLevel < level) return;
    platform::Debug::LogWarning("LogWarning(" + std::to_string(level) + "): " + message);
}

void Utils::PrintErrorMessage(const std::string& message) {
    platform::Debug::LogError(message);
}

namespace {

RovaConfigsParser::RovaBuildParams BuildParams() {
    auto params = RovaConfigsParser::RovaParseJsonConfig::GetRovaBuildParams();
    if (!params)
        throw NullReferenceException(
            "Template::Utils: the build parameters are read before the configuration is loaded");
    return *params;
}

}  // namespace

bool Utils::IsUnlock() {
    return BuildParams().unlock();
}

bool Utils::HasBanner() {
    return BuildParams().hasBanner();
}

std::string Utils::Bundle() {
    return BuildParams().bundle();
}

std::string Utils::Platform() {
    return BuildParams().platform();
}

void Utils::CheckBuildParams() {}

float Utils::NormalEuler(float value) {
    // 350 becomes -10 and 180 becomes -180, so an input in [0, 360) gives a result in [-180, 180).
    return value >= 180.0f ? value - 360.0f : value;
}

void Utils::TouchScroll(platform::Scrollbar* Scroll, float value) {
    if (Scroll) Scroll->onValueChanged.Invoke(value);
}

}  // namespace Template
