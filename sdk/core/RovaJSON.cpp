#include "sdk/core/RovaJSON.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>
#include <tuple>
#include <vector>

namespace RovaUtils {

namespace {

constexpr bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Characters a number token runs over: "0123456789+-.eE".
constexpr std::array<bool, 256> MakeNumberChars() {
    std::array<bool, 256> table{};
    for (char c : std::string_view("0123456789+-.eE")) table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr std::array<bool, 256> kNumberChar = MakeNumberChars();

// Characters the encoder escapes inside a string: the double quote, the backslash and every
// control character below U+0020 (JSON text cannot hold them raw).
constexpr std::array<bool, 256> MakeEscapedChars() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = true;
    table['"'] = true;
    table['\\'] = true;
    return table;
}
constexpr std::array<bool, 256> kEscapedChar = MakeEscapedChars();

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hexadecimal digits at p, or -1.
int ReadHex4(const char* p) {
    int code = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = HexValue(p[i]);
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Most numbers in documents are small integers: an optional minus and up to 15 digits. Any such
// integer is exact in a 64-bit float, so it needs none of the general conversion's work.
bool ParsePlainInteger(const char* first, const char* last, double& out) {
    const bool negative = first < last && *first == '-';
    const char* digits = first + (negative ? 1 : 0);
    if (last - digits < 1 || last - digits > 15) return false;
    std::uint64_t integer = 0;
    for (const char* d = digits; d < last; ++d) {
        if (*d < '0' || *d > '9') return false;
        integer = integer * 10 + static_cast<std::uint64_t>(*d - '0');
    }
    const double value = static_cast<double>(integer);
    out = negative ? -value : value;
    return true;
}

// from_chars reports both overflow and underflow as out of range; the C library tells them apart.
bool ParseOutOfRange(const char* first, const char* last, double& out) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale == static_cast<locale_t>(nullptr)) return false;
    std::string text(first, last);
    char* stop = nullptr;
    double value = strtod_l(text.c_str(), &stop, cLocale);
    if (stop != text.c_str() + text.size() || std::isinf(value)) return false;
    out = value;
    return true;
}

std::string Describe(char c) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    static const char* digits = "0123456789ABCDEF";
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 0xF];
}

// Writes the general-format text of a finite number; returns the end of the text.
char* WriteNumber(char* out, double number) {
    if (number == 0.0) {
        if (std::signbit(number)) *out++ = '-';
        *out++ = '0';
        return out;
    }
    // Shortest round-trip digits, then laid out as the general format does.
    char sci[40];
    char* sciEnd = std::to_chars(sci, sci + sizeof sci, number, std::chars_format::scientific).ptr;
    const char* p = sci;
    if (*p == '-') {
        *out++ = '-';
        ++p;
    }
    char digits[20];
    int count = 0;
    for (; p < sciEnd && *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), sciEnd, exponent);
    const int scale = exponent + 1;  // number = 0.digits * 10^scale
    if (scale > std::max(count, 15) || scale < -3) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) *out++ = '0';
        return std::to_chars(out, out + 4, magnitude).ptr;
    }
    if (scale <= 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -scale, '0');
        return std::copy(digits, digits + count, out);
    }
    if (scale >= count) {
        out = std::copy(digits, digits + count, out);
        return std::fill_n(out, scale - count, '0');
    }
    out = std::copy(digits, digits + scale, out);
    *out++ = '.';
    return std::copy(digits + scale, digits + count, out);
}

// Output of the encoder: writes through a raw pointer into a string that grows by doubling, so
// the many small pieces of a document cost no per-piece capacity checks of the string itself.
class Writer {
  public:
    explicit Writer(std::size_t initial) {
        out.resize(initial);
        p = out.data();
        limit = p + out.size();
    }

    // Room for n more characters.
    void Reserve(std::size_t n) {
        if (static_cast<std::size_t>(limit - p) < n) Grow(n);
    }
    // Writers below need room reserved first.
    void Put(char c) { *p++ = c; }
    void Put(const char* text, std::size_t n) {
        std::memcpy(p, text, n);
        p += n;
    }
    template <std::size_t N>
    void PutLiteral(const char (&text)[N]) {
        Reserve(N - 1);
        Put(text, N - 1);
    }
    void PutNumber(double number) {
        Reserve(40);
        p = WriteNumber(p, number);
    }
    void PutString(std::string_view text);

    std::string Finish() {
        out.resize(static_cast<std::size_t>(p - out.data()));
        return std::move(out);
    }

  private:
    void Grow(std::size_t n) {
        const std::size_t used = static_cast<std::size_t>(p - out.data());
        out.resize(std::max(out.size() * 2, used + n));
        p = out.data() + used;
        limit = out.data() + out.size();
    }

    std::string out;
    char* p = nullptr;
    char* limit = nullptr;
};

// Eight bytes at a time: a text is read as 64-bit words, and a word that holds none of the
// bytes looked for is passed over whole. The masks below are non-zero exactly when a byte of
// the word matches. Their lowest set bit also marks the first match (the subtraction borrows
// only toward higher bytes), and on a little-endian machine the lowest byte comes first.
static_assert(std::endian::native == std::endian::little, "words are read low byte first");
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Non-zero when one of the bytes of the word is below n (n at most 0x80).
constexpr std::uint64_t BytesBelow(std::uint64_t word, std::uint64_t n) {
    return (word - kOnes * n) & ~word & kHighs;
}

// Non-zero when one of the bytes of the word is c.
constexpr std::uint64_t BytesEqual(std::uint64_t word, char c) {
    return BytesBelow(word ^ (kOnes * static_cast<unsigned char>(c)), 1);
}

std::uint64_t LoadWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// True when one of the eight bytes needs an escape: a control character, a double quote or a
// backslash. Such a word is then looked at byte by byte.
inline bool MayNeedEscape(std::uint64_t word) {
    return (BytesBelow(word, 0x20) | BytesEqual(word, '"') | BytesEqual(word, '\\')) != 0;
}

// The first double quote or backslash at or after p, or end. Words may reach past the string
// (never past the text): the first match in them is the string's own.
const char* FindQuoteOrBackslash(const char* p, const char* end) {
    for (; end - p >= 8; p += 8) {
        const std::uint64_t word = LoadWord(p);
        const std::uint64_t found = BytesEqual(word, '"') | BytesEqual(word, '\\');
        if (found != 0) return p + std::countr_zero(found) / 8;
    }
    while (p < end && *p != '"' && *p != '\\') ++p;
    return p;
}

void Writer::PutString(std::string_view text) {
    const char* in = text.data();
    const char* const end = in + text.size();
    // The quotes and the text itself; each escape reserves its extra characters when it comes.
    Reserve(text.size() + 2);
    Put('"');
    for (;;) {
        while (end - in >= 8) {
            const std::uint64_t word = LoadWord(in);
            if (MayNeedEscape(word)) break;
            std::memcpy(p, &word, sizeof word);
            p += sizeof word;
            in += sizeof word;
        }
        const char* const stop = end - in > 8 ? in + 8 : end;
        while (in < stop && !kEscapedChar[static_cast<unsigned char>(*in)]) *p++ = *in++;
        if (in == end) break;
        if (in == stop) continue;
        // The longest escape (\u00XX, five more than the character), the rest and the quote.
        Reserve(static_cast<std::size_t>(end - in) + 6);
        Put('\\');
        switch (*in) {
            case '\b':
                Put('b');
                break;
            case '\t':
                Put('t');
                break;
            case '\n':
                Put('n');
                break;
            case '\f':
                Put('f');
                break;
            case '\r':
                Put('r');
                break;
            case '"':
            case '\\':
                Put(*in);
                break;
            default: {
                // The other control characters have no short escape.
                static constexpr char hex[] = "0123456789abcdef";
                const auto code = static_cast<unsigned char>(*in);
                Put("u00", 3);
                Put(hex[code >> 4]);
                Put(hex[code & 0xF]);
                break;
            }
        }
        ++in;
    }
    Put('"');
}

bool EncodeValue(const JsonValue& value, Writer& out, int depth) {
    switch (value.GetKind()) {
        case JsonValue::Kind::None:
            out.PutLiteral("null");
            return true;
        case JsonValue::Kind::Bool:
            if (value.AsBool()) {
                out.PutLiteral("true");
            } else {
                out.PutLiteral("false");
            }
            return true;
        case JsonValue::Kind::Number: {
            double number = value.AsNumber();
            // NaN and the infinities have no JSON text.
            if (!std::isfinite(number)) return false;
            out.PutNumber(number);
            return true;
        }
        case JsonValue::Kind::String:
            out.PutString(*value.IfString());
            return true;
        case JsonValue::Kind::List:
        case JsonValue::Kind::Table:
            break;
    }
    // Deeper values could not be decoded again.
    if (depth >= RovaJSON::MAX_DEPTH) return false;
    bool first = true;
    if (const JsonValue::List* list = value.IfList()) {
        out.PutLiteral("[");
        for (const JsonValue& element : *list) {
            if (!first) out.PutLiteral(", ");
            first = false;
            if (!EncodeValue(element, out, depth + 1)) return false;
        }
        out.PutLiteral("]");
        return true;
    }
    out.PutLiteral("{");
    for (const auto& [key, member] : *value.IfTable()) {
        if (!first) out.PutLiteral(", ");
        first = false;
        out.PutString(key);
        out.PutLiteral(":");
        if (!EncodeValue(member, out, depth + 1)) return false;
    }
    out.PutLiteral("}");
    return true;
}

// The decoder's work buffers. They outlive each decode, one set per thread (a decode calls no
// outside code, so it never meets another decode on its thread): freed after every decode,
// they left holes that let the allocator merge the freed document into one block, give it back
// to the system and fault it in again on the next decode (a fifth of the time of a 1 MB one).
struct ReaderBuffers {
    // Texts with escapes are unescaped here.
    std::string scratch;
    // Elements of the arrays and members of the objects being read, innermost last.
    std::vector<JsonValue> elements;
    std::vector<JsonValue::Table::Member> members;
    // Positions for sorting one object's members.
    std::vector<std::size_t> order;

    // Emptied after each decode; a buffer grown past this by one huge document is let go.
    static constexpr std::size_t KEPT_BYTES = std::size_t{1} << 20;

    void Release() {
        scratch.clear();
        elements.clear();
        members.clear();
        if (scratch.capacity() > KEPT_BYTES) scratch = std::string();
        if (elements.capacity() * sizeof(JsonValue) > KEPT_BYTES) elements = {};
        if (members.capacity() * sizeof(JsonValue::Table::Member) > KEPT_BYTES) members = {};
        if (order.capacity() * sizeof(std::size_t) > KEPT_BYTES) order = {};
    }
};

ReaderBuffers& ThreadReaderBuffers() {
    thread_local ReaderBuffers buffers;
    return buffers;
}

}  // namespace

// One pass over the text; values are built in place, strings without escapes are copied once.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text)
        : begin(text.data()),
          p(text.data()),
          end(text.data() + text.size()),
          buffers(ThreadReaderBuffers()) {}
    ~JsonReader() { buffers.Release(); }
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    bool ParseValue(JsonValue& out, int depth) { return ParseToken(LookAhead(), out, depth); }
    const std::string& Error() const { return error; }

  private:
    RovaJSON::Token LookAhead() {
        while (p < end && IsWhitespace(*p)) ++p;
        if (p == end) return RovaJSON::TOKEN_NONE;
        switch (*p) {
            case '{':
                return RovaJSON::TOKEN_CURLY_OPEN;
            case '}':
                return RovaJSON::TOKEN_CURLY_CLOSE;
            case '[':
                return RovaJSON::TOKEN_SQUARED_OPEN;
            case ']':
                return RovaJSON::TOKEN_SQUARED_CLOSE;
            case ':':
                return RovaJSON::TOKEN_COLON;
            case ',':
                return RovaJSON::TOKEN_COMMA;
            case '"':
                return RovaJSON::TOKEN_STRING;
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                return RovaJSON::TOKEN_NUMBER;
            default:
                break;
        }
        const std::size_t left = static_cast<std::size_t>(end - p);
        if (left >= 5 && std::memcmp(p, "false", 5) == 0) return RovaJSON::TOKEN_FALSE;
        if (left >= 4 && std::memcmp(p, "true", 4) == 0) return RovaJSON::TOKEN_TRUE;
        if (left >= 4 && std::memcmp(p, "null", 4) == 0) return RovaJSON::TOKEN_NULL;
        return RovaJSON::TOKEN_NONE;
    }

    bool ParseToken(RovaJSON::Token token, JsonValue& out, int depth) {
        switch (token) {
            case RovaJSON::TOKEN_STRING: {
                std::string_view text;
                if (!ParseString(text)) return false;
                out.value.emplace<std::string>(text);
                return true;
            }
            case RovaJSON::TOKEN_NUMBER: {
                double number = 0.0;
                bool parsed = ParseNumber(number);
                out.value = number;  // a number that does not parse still reads as 0
                return parsed;
            }
            case RovaJSON::TOKEN_CURLY_OPEN:
                return ParseObject(out, depth + 1);
            case RovaJSON::TOKEN_SQUARED_OPEN:
                return ParseArray(out, depth + 1);
            case RovaJSON::TOKEN_TRUE:
                p += 4;
                out.value = true;
                return true;
            case RovaJSON::TOKEN_FALSE:
                p += 5;
                out.value = false;
                return true;
            case RovaJSON::TOKEN_NULL:
                p += 4;
                out.value = std::monostate{};
                return true;
            case RovaJSON::TOKEN_NONE:
                return Fail(p == end ? "unexpected end of input, a value was expected"
                                     : "unexpected " + Describe(*p) + ", a value was expected");
            default:
                return Fail("unexpected " + Describe(*p) + ", a value was expected");
        }
    }

    // The text of the string at p (an opening quote); it points into the input when it holds
    // no escapes, else into the scratch buffer, which the next string reuses.
    bool ParseString(std::string_view& text) {
        const char* quote = p++;
        const char* run = p;
        p = FindQuoteOrBackslash(p, end);
        if (p < end && *p == '"') {
            text = std::string_view(run, static_cast<std::size_t>(p - run));
            ++p;
            return true;
        }
        scratch.assign(run, p);
        while (p < end) {
            run = p;
            p = FindQuoteOrBackslash(p, end);
            scratch.append(run, p);
            if (p == end) break;
            if (*p++ == '"') {
                text = scratch;
                return true;
            }
            if (p == end) break;
            char escaped = *p++;
            switch (escaped) {
                case '"':
                case '\\':
                case '/':
                    scratch += escaped;
                    break;
                case 'b':
                    scratch += '\b';
                    break;
                case 'f':
                    scratch += '\f';
                    break;
                case 'n':
                    scratch += '\n';
                    break;
                case 'r':
                    scratch += '\r';
                    break;
                case 't':
                    scratch += '\t';
                    break;
                case 'u':
                    if (!ParseUnicodeEscape()) return false;
                    break;
                default:
                    break;  // an unknown escape drops both characters
            }
        }
        p = quote;
        return Fail("a string has no closing quote");
    }

    // \u and four hexadecimal digits; a surrogate pair makes one character, a lone surrogate
    // (which UTF-8 cannot hold) becomes U+FFFD.
    bool ParseUnicodeEscape() {
        if (end - p < 4) return Fail("\\u needs four hexadecimal digits");
        int code = ReadHex4(p);
        if (code < 0) return Fail("\\u needs four hexadecimal digits");
        p += 4;
        if (code >= 0xD800 && code <= 0xDBFF && end - p >= 6 && p[0] == '\\' && p[1] == 'u') {
            int low = ReadHex4(p + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                p += 6;
                AppendUtf8(scratch, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
        }
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
        AppendUtf8(scratch, static_cast<std::uint32_t>(code));
        return true;
    }

    // Any number style of the invariant culture: a trailing sign ("5-") is accepted too.
    bool ParseNumber(double& number) {
        const char* first = p;
        while (p < end && kNumberChar[static_cast<unsigned char>(*p)]) ++p;
        const char* last = p;
        bool negate = false;
        if (last - first > 1 && *first != '-' && (last[-1] == '-' || last[-1] == '+')) {
            negate = last[-1] == '-';
            --last;
        }
        double value = 0.0;
        if (ParsePlainInteger(first, last, value)) {
            number = negate ? -value : value;
            return true;
        }
        auto [stop, ec] = std::from_chars(first, last, value);
        bool parsed = stop == last && (ec == std::errc() || (ec == std::errc::result_out_of_range &&
                                                             ParseOutOfRange(first, last, value)));
        if (!parsed) {
            const char* at = first;
            p = first;
            return Fail("the number " + std::string(at, static_cast<std::size_t>(last - at)) +
                        " does not parse");
        }
        number = negate ? -value : value;
        return true;
    }

    // Members gather on the reader's stack like array elements; the closing brace sorts them
    // into the table's single block.
    bool ParseObject(JsonValue& out, int depth) {
        if (depth > RovaJSON::MAX_DEPTH) return TooDeep();
        ++p;
        const std::size_t first = members.size();
        for (;;) {
            switch (LookAhead()) {
                case RovaJSON::TOKEN_COMMA:
                    ++p;
                    break;
                case RovaJSON::TOKEN_CURLY_CLOSE:
                    ++p;
                    out.value.emplace<JsonValue::Table>(TakeMembers(first));
                    return true;
                case RovaJSON::TOKEN_STRING: {
                    std::string_view key;
                    if (!ParseString(key)) return false;
                    if (LookAhead() != RovaJSON::TOKEN_COLON) {
                        return Fail(p == end ? "unexpected end of input, ':' was expected"
                                             : "unexpected " + Describe(*p) + ", ':' was expected");
                    }
                    ++p;
                    // The key is copied before the value is read: it may sit in the scratch
                    // buffer that the value's strings reuse.
                    const std::size_t slot = members.size();
                    members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                         std::tuple<>());
                    const RovaJSON::Token token = LookAhead();
                    if (token == RovaJSON::TOKEN_CURLY_OPEN ||
                        token == RovaJSON::TOKEN_SQUARED_OPEN) {
                        // Read aside, as in arrays.
                        JsonValue value;
                        if (!ParseToken(token, value, depth)) return false;
                        members[slot].second = std::move(value);
                    } else if (!ParseToken(token, members[slot].second, depth)) {
                        return false;
                    }
                    break;
                }
                case RovaJSON::TOKEN_NONE:
                    if (p == end) return Fail("an object has no closing '}'");
                    [[fallthrough]];
                default:
                    return Fail("unexpected " + Describe(*p) + ", a text key was expected");
            }
        }
    }

    // The members read since `first`, taken off the stack as a table sorted by key; of members
    // with equal keys the one read last wins.
    JsonValue::Table TakeMembers(std::size_t first) {
        const auto begin = members.begin() + static_cast<std::ptrdiff_t>(first);
        const std::size_t count = members.size() - first;
        // Sorting positions rather than members moves no text; ties keep reading order, so the
        // last of a run of equal keys is the one that was read last.
        order.resize(count);
        for (std::size_t i = 0; i < count; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&begin](std::size_t a, std::size_t b) {
            const int compared = begin[a].first.compare(begin[b].first);
            return compared != 0 ? compared < 0 : a < b;
        });
        std::vector<JsonValue::Table::Member> sorted;
        sorted.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 1 < count && begin[order[i]].first == begin[order[i + 1]].first) continue;
            sorted.push_back(std::move(begin[order[i]]));
        }
        members.erase(begin, members.end());
        return JsonValue::Table(std::move(sorted));
    }

    // The elements gather on the reader's stack and the list is allocated once at its final
    // size: growing each list by doubling would allocate and free several blocks per array,
    // and on large documents every block is a likely cache miss.
    bool ParseArray(JsonValue& out, int depth) {
        if (depth > RovaJSON::MAX_DEPTH) return TooDeep();
        ++p;
        const std::size_t first = elements.size();
        for (;;) {
            RovaJSON::Token token = LookAhead();
            switch (token) {
                case RovaJSON::TOKEN_COMMA:
                    ++p;
                    break;
                case RovaJSON::TOKEN_SQUARED_CLOSE: {
                    ++p;
                    const auto begin = elements.begin() + static_cast<std::ptrdiff_t>(first);
                    out.value.emplace<JsonValue::List>(std::make_move_iterator(begin),
                                                       std::make_move_iterator(elements.end()));
                    elements.erase(begin, elements.end());
                    return true;
                }
                case RovaJSON::TOKEN_CURLY_OPEN:
                case RovaJSON::TOKEN_SQUARED_OPEN: {
                    // Read aside: a nested container grows the stacks, which may move a slot.
                    JsonValue element;
                    if (!ParseToken(token, element, depth)) return false;
                    elements.push_back(std::move(element));
                    break;
                }
                case RovaJSON::TOKEN_NONE:
                    if (p == end) return Fail("an array has no closing ']'");
                    [[fallthrough]];
                default:
                    if (!ParseToken(token, elements.emplace_back(), depth)) return false;
                    break;
            }
        }
    }

    bool TooDeep() {
        return Fail("objects and arrays nest deeper than " + std::to_string(RovaJSON::MAX_DEPTH) +
                    " levels");
    }

    bool Fail(const std::string& what) {
        if (error.empty()) error = what + " at offset " + std::to_string(p - begin);
        return false;
    }

    const char* begin;
    const char* p;
    const char* end;
    ReaderBuffers& buffers;
    std::string& scratch = buffers.scratch;
    std::vector<JsonValue>& elements = buffers.elements;
    std::vector<JsonValue::Table::Member>& members = buffers.members;
    std::vector<std::size_t>& order = buffers.order;
    std::string error;
};

JsonValue RovaJSON::JsonDecode(std::string_view json) {
    bool success = false;
    std::string error;
    return JsonDecode(json, success, error);
}

JsonValue RovaJSON::JsonDecode(std::string_view json, bool& success) {
    std::string error;
    return JsonDecode(json, success, error);
}

JsonValue RovaJSON::JsonDecode(std::string_view json, bool& success, std::string& error) {
    JsonValue result;
    JsonReader reader(json);
    success = reader.ParseValue(result, 0);
    error = reader.Error();
    // Only a bare number keeps its (zero) value when it fails; anything else half-read is dropped.
    if (!success && !result.IsNumber()) result = JsonValue();
    return result;
}

JsonValue RovaJSON::JsonDecode(const char* json) {
    bool success = false;
    return JsonDecode(json, success);
}

JsonValue RovaJSON::JsonDecode(const char* json, bool& success) {
    if (json == nullptr) {
        success = true;
        return JsonValue();
    }
    return JsonDecode(std::string_view(json), success);
}

std::optional<std::string> RovaJSON::JsonEncode(const JsonValue& value) {
    Writer out(2000);
    if (!EncodeValue(value, out, 0)) return std::nullopt;
    return out.Finish();
}

std::string RovaJSON::FormatNumber(double number) {
    if (!std::isfinite(number))
        return std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    return std::string(buffer, WriteNumber(buffer, number));
}

std::string RovaJSON::FormatJson(std::string_view json) {
    std::string out;
    out.reserve(json.size() + json.size() / 2 + 16);
    std::size_t depth = 0;
    bool quoted = false;
    std::size_t backslashes = 0;  // run of backslashes just before the current character
    auto newLine = [&out](std::size_t level) {
        out += '\n';
        // Indentation stops growing at a fixed depth, so the output of hostile input stays
        // within a small multiple of its size.
        out.append(std::min<std::size_t>(level, FORMAT_MAX_INDENT) * 4, ' ');
    };
    const std::size_t n = json.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = json[i];
        if (c == '"') {
            if (backslashes % 2 == 0) quoted = !quoted;
            out += c;
        } else if (quoted) {
            out += c;
        } else {
            switch (c) {
                case '{':
                case '[':
                    out += c;
                    ++depth;
                    if (i + 1 < n && (json[i + 1] == '}' || json[i + 1] == ']')) break;
                    newLine(depth);
                    break;
                case '}':
                case ']':
                    if (depth > 0) --depth;
                    if (i == 0 || (json[i - 1] != '{' && json[i - 1] != '[')) newLine(depth);
                    out += c;
                    break;
                case ',':
                    out += c;
                    newLine(depth);
                    // Every comma is followed by a blank, as in the compact form ", ".
                    if (i + 1 == n || json[i + 1] != ' ') out += ' ';
                    break;
                case ':':
                    out += ": ";
                    break;
                default:
                    out += c;
                    break;
            }
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return out;
}

}  // namespace RovaUtils
