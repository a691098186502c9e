// Feeds arbitrary bytes to the framework's JSON decoder. Besides crashes and bad reads it
// checks that whatever decodes survives an encode and a re-indent unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sdk/core/RovaJSON.h"

using RovaUtils::JsonValue;
using RovaUtils::RovaJSON;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    bool success = false;
    std::string error;
    const JsonValue value = RovaJSON::JsonDecode(input, success, error);
    Check(success == error.empty());
    if (!success) Check(value.IsNone() || value == JsonValue(0.0));

    // The same text through the terminated-text entry point stops at the first NUL byte.
    const std::string terminated(input);
    bool terminatedSuccess = false;
    RovaJSON::JsonDecode(terminated.c_str(), terminatedSuccess);

    const std::string formattedInput = RovaJSON::FormatJson(input);
    Check(formattedInput.size() <= size * (RovaJSON::FORMAT_MAX_INDENT * 4 + 3));

    if (!success) return 0;
    const std::optional<std::string> encoded = RovaJSON::JsonEncode(value);
    Check(encoded.has_value());
    Check(encoded->find('\n') == std::string::npos);
    bool again = false;
    Check(RovaJSON::JsonDecode(*encoded, again) == value);
    Check(again);
    Check(RovaJSON::JsonDecode(RovaJSON::FormatJson(*encoded), again) == value);
    Check(again);
    return 0;
}
