// Feeds arbitrary bytes to one of the configuration-file parsers (chosen when it is built:
// CONFIG_FILE_APP, CONFIG_FILE_BUILDS or CONFIG_FILE_PROJECT). A refused file must come with
// its message; a parser must never crash, throw or read past the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sdk/core/config/RovaConfigParsing.h"

namespace {

using namespace RovaConfigsParser;

template <typename T>
void Check(const ConfigParseResult<T>& result) {
    if (!result.ok() && result.error.message.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t traced = 0;
    const ConfigTrace trace = [&traced](const std::string& line) { traced += line.size(); };
#if defined(CONFIG_FILE_APP)
    Check(ParseAppConfig(text));
    Check(ParseAppConfig(text, trace));
#elif defined(CONFIG_FILE_BUILDS)
    Check(ParseBuildParams(text));
    Check(ParseBuildParams(text, trace));
#elif defined(CONFIG_FILE_PROJECT)
    Check(ParseProjectInfo(text));
    Check(ParseProjectInfo(text, trace));
#else
#error "Build with CONFIG_FILE_APP, CONFIG_FILE_BUILDS or CONFIG_FILE_PROJECT"
#endif
    return 0;
}
