// Feeds arbitrary bytes to the balancer client's configuration pass as the document handed in
// (the one a replay brings), which goes through the same check as the service's answer. The
// pass must never crash or throw, must never store a document, and whatever it settles on must
// be one the getters read without fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "sdk/analytics/EventManager.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Assets with two providers and no shipped document, once per process.
void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("fuzz-answer-" + std::to_string(getpid()));
    fs::create_directories(assets / "streaming");
    std::ofstream(assets / "streaming" / "app_config.json")
        << R"({"acs": {"main_acs_domain": "http://127.0.0.1:9", "options": )"
        << R"([{"provider": "offers"}, {"provider": "daily"}]},)"
        << R"( "build_params": {"build_type": "release", "inner_id": "fuzz",)"
        << R"( "available_languages": ["EN"]}})";
    platform::Application::SetAssetsPath(assets.string());
    platform::Debug::SetEchoToStderr(false);
    platform::Prefs::OpenMemory();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup();
    GCCconfigsHandler::Reset();
    Tallivo::EventManager::Reset();
    GCCconfigsHandler::givenDocument = std::string(reinterpret_cast<const char*>(data), size);
    GCCconfigsHandler::GCCConfigs();
    Check(!platform::Prefs::HasKey(GCCconfigsHandler::STORAGE_KEY));
    GCCconfigsHandler::GetParamToString("offers", "Interstitial");
    GCCconfigsHandler::GetParamToInt("offers", "interval");
    GCCconfigsHandler::GetParamObject("offers", "Interstitial");
    GCCconfigsHandler::GetParamJSONArray("daily", "cycle");
    return 0;
}
