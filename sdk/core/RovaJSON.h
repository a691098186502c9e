#pragma once
// The framework's own JSON decoder and encoder over plain key tables and lists.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/JsonValue.h"

namespace RovaUtils {

class RovaJSON {
  public:
    // Token kinds of the decoder, numbered as the decoder uses them.
    enum Token {
        TOKEN_NONE = 0,
        TOKEN_CURLY_OPEN = 1,
        TOKEN_CURLY_CLOSE = 2,
        TOKEN_SQUARED_OPEN = 3,
        TOKEN_SQUARED_CLOSE = 4,
        TOKEN_COLON = 5,
        TOKEN_COMMA = 6,
        TOKEN_STRING = 7,
        TOKEN_NUMBER = 8,
        TOKEN_TRUE = 9,
        TOKEN_FALSE = 10,
        TOKEN_NULL = 11,
    };

    // Objects and arrays nested deeper than this fail the decode (and the encode).
    static constexpr int MAX_DEPTH = 512;

    // The decoded value, or none on failure; never throws, never reads past the text. Bytes of
    // texts are kept as they are (no UTF-8 check), text after the first value is ignored.
    static JsonValue JsonDecode(std::string_view json);
    // The same, reporting success; a top-level number that does not parse gives 0.
    static JsonValue JsonDecode(std::string_view json, bool& success);
    // The same, also giving why a failed decode failed (empty on success).
    static JsonValue JsonDecode(std::string_view json, bool& success, std::string& error);
    // A null pointer is no input: none, with success.
    static JsonValue JsonDecode(const char* json);
    static JsonValue JsonDecode(const char* json, bool& success);

    // The one-line JSON text of the value, or none when it holds a number JSON cannot write
    // (NaN, an infinity) or nests deeper than MAX_DEPTH. Texts escape \" \\ \b \t \n \f \r and
    // the other control characters below U+0020 as \u00xx (lower-case hex); all else is raw.
    static std::optional<std::string> JsonEncode(const JsonValue& value);

    // The same JSON re-indented for reading (four blanks per level, text values untouched).
    static std::string FormatJson(std::string_view jsonString);
    // Levels deeper than this are indented as this level by FormatJson.
    static constexpr int FORMAT_MAX_INDENT = 64;

    // A 64-bit float in the invariant culture's general number format ("1", "1.5", "1E+21").
    static std::string FormatNumber(double number);
};

}  // namespace RovaUtils
