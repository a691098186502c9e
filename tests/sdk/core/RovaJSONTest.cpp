/*
 * Checks the JSON decoder, encoder, number writer and reindenter of RovaJSON, mostly through
 * tables of named cases fed to one parameterised test each. Decoding reports through a value, a
 * success flag and an error text, while encoding returns an empty optional when a value cannot be
 * written. Single tests then cover what a table cannot: threads, truncation, nesting limits and
 * long texts that put an escape at each position. Round trips tie the parts together, since
 * encoded or reindented text has to decode to the value it came from.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sdk/core/RovaJSON.h"

namespace {

using RovaUtils::JsonValue;
using RovaUtils::RovaJSON;
using List = JsonValue::List;
using Table = JsonValue::Table;

// One row of the decoding table. The expected value is compared for failing input too, because a
// failure does not give none in all cases: a bad number at top level gives 0.
struct DecodeCase {
    const char* name;
    std::string json;
    bool success;
    JsonValue expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in reports,
// in place of a dump of the struct's bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, GivesTheValueAndSuccess) {
    const DecodeCase& c = GetParam();
    // An exact-size heap copy: any read past the text is an out-of-bounds read.
    std::vector<char> bytes(c.json.begin(), c.json.end());
    // Starts as the opposite of the expected result, so the test passes only if the decoder writes
    // the flag itself.
    bool success = !c.success;
    std::string error;
    JsonValue value =
        RovaJSON::JsonDecode(std::string_view(bytes.data(), bytes.size()), success, error);
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(value, c.expected);
    // The error text must be empty exactly when decoding succeeds, so callers may test either one.
    EXPECT_EQ(error.empty(), c.success) << error;
}

const std::string kSurrogatePair = "\xF0\x9F\x98\x80";  // U+1F600
const std::string kReplacement = "\xEF\xBF\xBD";        // U+FFFD

// The rows pin down a lenient reader. Decoding stops after the first complete value, so "1,5"
// gives 1 and the rest is ignored. Commas inside containers are skipped, however many there are. A
// sign at the end of a number counts, so "5-" gives -5, but "-5-" has two signs and fails. A bad
// number gives 0 at top level and none inside a container. 9007199254740993 is 2^53 + 1, which a
// double cannot hold, so the row expects 9007199254740992.
INSTANTIATE_TEST_SUITE_P(
    RovaJSON, Decode,
    testing::Values(
        DecodeCase{"ObjectWithEscapedText", R"({"a": 1, "b": [true, null, "x\u0041"]})", true,
                   Table{{"a", 1.0}, {"b", List{true, nullptr, "xA"}}}},
        DecodeCase{"NumberWithExponent", "-1.5e3", true, -1500.0},
        DecodeCase{"TextAfterTheValueIsIgnored", "1,5", true, 1.0},
        DecodeCase{"GarbageAfterTheValueIsIgnored", "[1]}{x", true, List{1}},
        DecodeCase{"Whitespace", " \t\r\n 7 \n", true, 7.0},
        DecodeCase{"Literals", "[true, false, null]", true, List{true, false, nullptr}},
        DecodeCase{"FalseNeedsFiveCharacters", "fals", false, nullptr},
        DecodeCase{"LiteralWordPrefixCounts", "falsey", true, false},
        DecodeCase{"UnknownWord", "nul", false, nullptr},
        DecodeCase{"UpperCaseLiteral", "True", false, nullptr},
        DecodeCase{"KnownEscapes", R"("\"\\\/\b\f\n\r\t")", true, "\"\\/\b\f\n\r\t"},
        DecodeCase{"UnknownEscapeDropsBoth", R"("a\qb")", true, "ab"},
        DecodeCase{"UnicodeEscapeToUtf8", R"("\u00e9\u20AC")", true, "\xC3\xA9\xE2\x82\xAC"},
        DecodeCase{"SurrogatePairIsOneCharacter", R"("\ud83d\ude00")", true, kSurrogatePair},
        DecodeCase{"LoneSurrogateIsReplaced", R"("\ud83dx\ude00")", true,
                   kReplacement + "x" + kReplacement},
        DecodeCase{"EscapedNul", R"("a\u0000b")", true, std::string("a\0b", 3)},
        DecodeCase{"RawUtf8PassesThrough", "\"\xC3\xA9\"", true, "\xC3\xA9"},
        DecodeCase{"InvalidUtf8PassesThrough", "[\"\xFF\xC3(\x80\"]", true, List{"\xFF\xC3(\x80"}},
        DecodeCase{"RawControlCharactersInText", "\"a\nb\x01\"", true, "a\nb\x01"},
        DecodeCase{"ShortUnicodeEscape", R"("\u12")", false, nullptr},
        DecodeCase{"NonHexUnicodeEscape", R"("\u12G4")", false, nullptr},
        DecodeCase{"UnclosedString", R"("abc)", false, nullptr},
        DecodeCase{"BackslashAtTheEnd", "\"abc\\", false, nullptr},
        DecodeCase{"DuplicateKeyOverwrites", R"({"a": 1, "a": {"b": 2}})", true,
                   Table{{"a", Table{{"b", 2}}}}},
        DecodeCase{"LastOfEachDuplicateKeyWins", R"({"b": 1, "a": 2, "c": 3, "a": 4, "b": [5]})",
                   true, Table{{"a", 4}, {"b", List{5}}, {"c", 3}}},
        DecodeCase{"NestedTablesKeepTheirOwnMembers",
                   R"({"z": {"y": {"x": 1}, "w": 2}, "v": [{"u": 3}, {}], "t": 4})", true,
                   Table{{"t", 4},
                         {"v", List{Table{{"u", 3}}, Table{}}},
                         {"z", Table{{"w", 2}, {"y", Table{{"x", 1}}}}}}},
        DecodeCase{"CommasAreSkipped", R"({,"a":1,,"b":[,1,,2,],})", true,
                   Table{{"a", 1}, {"b", List{1, 2}}}},
        DecodeCase{"MissingCommasAreAccepted", R"({"a":1 "b":[1 2]})", true,
                   Table{{"a", 1}, {"b", List{1, 2}}}},
        DecodeCase{"EmptyContainers", R"([{}, []])", true, List{Table{}, List{}}},
        DecodeCase{"NestedListsKeepTheirOwnElements", "[[1, [2, 3], []], 4, [[5]], 6]", true,
                   List{List{1, List{2, 3}, List{}}, 4, List{List{5}}, 6}},
        DecodeCase{"NonTextKey", "{1: 2}", false, nullptr},
        DecodeCase{"MissingColon", R"({"a" 1})", false, nullptr},
        DecodeCase{"MissingMemberValue", R"({"a":})", false, nullptr},
        DecodeCase{"UnclosedObject", R"({"a": 1)", false, nullptr},
        DecodeCase{"UnclosedArray", "[1, 2", false, nullptr},
        DecodeCase{"ColonInArray", R"(["a": 1])", false, nullptr},
        DecodeCase{"Empty", "", false, nullptr},
        DecodeCase{"OnlyWhitespace", " \n ", false, nullptr},
        DecodeCase{"StrayCloser", "]", false, nullptr},
        DecodeCase{"StrayComma", ",1", false, nullptr},
        DecodeCase{"ByteOrderMarkIsNotWhitespace", "\xEF\xBB\xBF{}", false, nullptr},
        DecodeCase{"Zero", "0", true, 0.0}, DecodeCase{"LeadingZeros", "00012", true, 12.0},
        DecodeCase{"Integers", "[-42, 999999999999999, -000000000000007, 9007199254740993]", true,
                   List{-42, 999999999999999.0, -7, 9007199254740992.0}},
        DecodeCase{"LongIntegerRoundsToNearest", "12345678901234567891", true,
                   12345678901234567891.0},
        DecodeCase{"UpperCaseExponent", "1.5E+2", true, 150.0},
        DecodeCase{"BareDecimalPoint", "-.5", true, -0.5},
        DecodeCase{"TrailingMinus", "5-", true, -5.0},
        DecodeCase{"TrailingPlus", "5e2+", true, 500.0}, DecodeCase{"TwoSigns", "-5-", false, 0.0},
        DecodeCase{"TopLevelBadNumberGivesZero", "1e", false, 0.0},
        DecodeCase{"TopLevelLoneMinus", "-", false, 0.0},
        DecodeCase{"TopLevelOverflowGivesZero", "1e400", false, 0.0},
        DecodeCase{"UnderflowIsZero", "[1e-400]", true, List{0.0}},
        DecodeCase{"BadNumberInsideFailsToNone", "[1, 2.3.4]", false, nullptr},
        DecodeCase{"NumberStopsAtOtherCharacters", "[12abc]", false, nullptr}));

// The text holds 600 members for 300 keys. For example, "k7" comes first with 70 and later with
// 71, and only 71 may remain.
TEST(RovaJSON, LargeObjectsKeepTheLastValueOfEveryKey) {
    // Keys in falling order, each twice: enough members that the sort is no plain insertion.
    std::string json = "{";
    Table expected;
    for (int round = 0; round < 2; ++round) {
        for (int i = 300; i > 0; --i) {
            const std::string key = "k" + std::to_string(i);
            // A comma follows the last member as well. The decoder skips it, so the loop needs no
            // special case for the end.
            json += "\"" + key + "\": " + std::to_string(i * 10 + round) + ", ";
            // Only the second round is expected to survive, as each of its keys repeats one from
            // the first.
            if (round == 1) expected.insert_or_assign(key, i * 10 + round);
        }
    }
    json += "}";
    bool success = false;
    EXPECT_EQ(RovaJSON::JsonDecode(json, success), JsonValue(expected));
    EXPECT_TRUE(success);
}

TEST(RovaJSON, KeysAreWrittenInByteOrder) {
    const JsonValue value = RovaJSON::JsonDecode("{\"\xC3\xA9\": 1, \"z\": 2, \"Z\": 3, \"\": 4}");
    // Order goes by unsigned byte: the empty key first, then Z (0x5A), z (0x7A) and the two-byte
    // key starting with 0xC3. With bytes compared as signed char the last key would move ahead of
    // Z.
    EXPECT_EQ(RovaJSON::JsonEncode(value), "{\"\":4, \"Z\":3, \"z\":2, \"\xC3\xA9\":1}");
}

TEST(RovaJSON, AFailedDecodeLeavesNothingForTheNext) {
    bool success = true;
    // Decoding stops at x with five containers open and a text with an escape already read. If the
    // decoder keeps working storage between calls, these leftovers must not show up in the two
    // decodes that follow.
    RovaJSON::JsonDecode(R"([1, [2, "t\n", {"a": 3, "b": {"c": [4, x)", success);
    ASSERT_FALSE(success);
    EXPECT_EQ(RovaJSON::JsonDecode("[5]"), JsonValue(List{5}));
    EXPECT_EQ(RovaJSON::JsonDecode(R"({"d": "u\t"})"), JsonValue(Table{{"d", "u\t"}}));
}

TEST(RovaJSON, ThreadsDecodeAtTheSameTime) {
    const std::string json = R"({"a": [1, {"b": "x\"y", "c": [true, null]}], "d": {"e": -2.5}})";
    const JsonValue expected = RovaJSON::JsonDecode(json);
    ASSERT_TRUE(expected.IsTable());
    // Sized before the threads start, because each thread holds a reference to its own element and
    // a growing vector would move them. With one counter per thread no lock is needed.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int& count : mismatches) {
        threads.emplace_back([&json, &expected, &count] {
            for (int i = 0; i < 2000; ++i) count += RovaJSON::JsonDecode(json) == expected ? 0 : 1;
        });
    }
    // The counters may be read only after all threads have ended, so the join has to come before
    // the comparison.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

// The lengths lie on both sides of 8 and 16, where code that scans eight bytes at a time changes
// from whole words to a remainder. For each length the escape visits each position, so it falls in
// the first, a middle and the last byte of a word.
TEST(RovaJSON, QuotesAndEscapesAreFoundAtEveryPlaceOfALongText) {
    for (std::size_t length : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 40u}) {
        for (std::size_t at = 0; at < length; ++at) {
            // The two runs and the one escaped character add up to the length: for length 8 and
            // place 3 that is three a, the line break and four b. The second list element repeats
            // the first run alone, so its closing quote is tried after the same number of
            // characters.
            const std::string before(at, 'a');
            const std::string after(length - at - 1, 'b');
            // An exact-size copy, so that reading a word past the text would be caught.
            const std::string escaped = "[\"" + before + "\\n" + after + "\", \"" + before + "\"]";
            const std::vector<char> bytes(escaped.begin(), escaped.end());
            bool success = false;
            const JsonValue value =
                RovaJSON::JsonDecode(std::string_view(bytes.data(), bytes.size()), success);
            ASSERT_TRUE(success) << escaped;
            ASSERT_EQ(value, JsonValue(List{before + "\n" + after, before})) << escaped;
        }
    }
}

TEST(RovaJSON, NegativeZeroKeepsItsSign) {
    JsonValue value = RovaJSON::JsonDecode("-0");
    // The sign bit is read directly because -0.0 == 0.0 is true, so comparing values would not
    // notice a lost sign.
    EXPECT_TRUE(std::signbit(value.AsNumber(1.0)));
}

TEST(RovaJSON, NullInputIsNoneWithSuccess) {
    bool success = false;
    // The cast selects the overload that takes a C string. A null pointer there counts as no
    // document and succeeds with none, whereas the empty text in the table above is a failure.
    JsonValue value = RovaJSON::JsonDecode(static_cast<const char*>(nullptr), success);
    EXPECT_TRUE(success);
    EXPECT_TRUE(value.IsNone());
}

TEST(RovaJSON, DecodeFailureTellsWhereItStopped) {
    bool success = true;
    std::string error;
    RovaJSON::JsonDecode(R"({"a": [1, x]})", success, error);
    EXPECT_FALSE(success);
    // Offsets count bytes from zero. The opening brace is 0, the bracket 6, the digit 7, the comma
    // 8 and the blank 9, which puts x at 10.
    EXPECT_EQ(error, "unexpected 'x', a value was expected at offset 10");
}

// Writes all openers and then all closers, so a depth of 3 with brackets gives [[[]]]. A depth of
// 0 gives an empty text.
std::string Nested(int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// The limit itself is still allowed, for lists and for objects alike. Lists and objects are built
// separately because a decoder can count their levels in different places.
TEST(RovaJSON, NestingUpToTheLimitDecodes) {
    bool success = false;
    JsonValue value = RovaJSON::JsonDecode(Nested(RovaJSON::MAX_DEPTH, "[", "]"), success);
    EXPECT_TRUE(success);
    EXPECT_TRUE(value.IsList());
    std::string objects;
    for (int i = 0; i < RovaJSON::MAX_DEPTH; ++i) objects += R"({"k":)";
    // The innermost object holds the number 1, which opens no further level, so the nesting is
    // exactly the limit.
    objects += "1" + std::string(RovaJSON::MAX_DEPTH, '}');
    RovaJSON::JsonDecode(objects, success);
    EXPECT_TRUE(success);
}

TEST(RovaJSON, NestingBeyondTheLimitFailsCleanly) {
    // The first depth catches a limit that is off by one. The second is far beyond it, where a
    // decoder that kept recursing could run out of stack before it reported anything.
    for (int depth : {RovaJSON::MAX_DEPTH + 1, 200000}) {
        bool success = true;
        std::string error;
        JsonValue value = RovaJSON::JsonDecode(Nested(depth, "[", "]"), success, error);
        EXPECT_FALSE(success);
        EXPECT_TRUE(value.IsNone());
        // The limit is spelled out in the expected text, so a new value of the limit in the
        // message has to be entered here as well.
        EXPECT_NE(error.find("deeper than 512"), std::string::npos) << error;
        // Here the closers are absent, so the input is too deep and also unfinished.
        value = RovaJSON::JsonDecode(std::string(depth, '['), success);
        EXPECT_FALSE(success);
    }
}

// This holds because the document is one object, so each shorter prefix lacks at least the final
// brace. A bare number would not do: cutting 12 to 1 leaves a valid document.
TEST(RovaJSON, EveryTruncationOfADocumentFails) {
    const std::string json =
        R"({"acs": {"main_acs_domain": "https://a.example", "options": [{"provider": "offers"}]},)"
        R"( "n": -12.5e-3, "t": true, "f": false, "z": null, "s": "q\"\u00e9\n"})";
    ASSERT_TRUE(RovaJSON::JsonDecode(json).IsTable());
    for (std::size_t length = 0; length < json.size(); ++length) {
        // The copy ends exactly where the prefix ends, so a decoder that looks past its view does
        // not find the rest of the document there. At length 0 the vector's data pointer may be
        // null, and the empty view still has to fail.
        std::vector<char> prefix(json.begin(), json.begin() + static_cast<long>(length));
        bool success = true;
        JsonValue value = RovaJSON::JsonDecode(std::string_view(prefix.data(), length), success);
        EXPECT_FALSE(success) << "prefix of " << length;
        EXPECT_TRUE(value.IsNone()) << "prefix of " << length;
    }
}

struct NumberCase {
    double number;
    const char* text;
};

class FormatNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumber, WritesTheGeneralFormat) {
    EXPECT_EQ(RovaJSON::FormatNumber(GetParam().number), GetParam().text);
}

// The rows fix where plain digits give way to an exponent. 1e14 is written out but 1e15 becomes
// 1E+15, while 9007199254740992 stays plain with its sixteen significant digits. At the small end
// 0.0001 is plain and 0.00001 becomes 1E-05. An exponent carries a sign and at least two digits.
// The float 1.1 widened to double shows its own rounding error, as 1.100000023841858, because the
// digits must identify the double exactly.
INSTANTIATE_TEST_SUITE_P(
    RovaJSON, FormatNumber,
    testing::Values(NumberCase{1.0, "1"}, NumberCase{1.5, "1.5"}, NumberCase{-1500.0, "-1500"},
                    NumberCase{0.1, "0.1"}, NumberCase{123.456, "123.456"}, NumberCase{0.0, "0"},
                    NumberCase{-0.0, "-0"}, NumberCase{1e14, "100000000000000"},
                    NumberCase{1e15, "1E+15"}, NumberCase{123456789012345.0, "123456789012345"},
                    NumberCase{9007199254740992.0, "9007199254740992"},
                    NumberCase{1234567890123456789.0, "1.2345678901234568E+18"},
                    NumberCase{1e21, "1E+21"}, NumberCase{1e100, "1E+100"},
                    NumberCase{0.0001, "0.0001"}, NumberCase{0.00012, "0.00012"},
                    NumberCase{0.00001, "1E-05"}, NumberCase{-1.5e-7, "-1.5E-07"},
                    NumberCase{std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
                    NumberCase{std::numeric_limits<double>::denorm_min(), "5E-324"},
                    NumberCase{static_cast<double>(1.1f), "1.100000023841858"}));

TEST(RovaJSON, FormattedNumbersReadBackExactly) {
    // The fixed seed makes each run test the same numbers, so a failure can be repeated.
    std::mt19937_64 random(12345);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double number = 0.0;
        // Random bit patterns, not random values, spread the numbers over the whole exponent
        // range, from denormals to the largest. Copying the bytes is the defined way to read the
        // bits as a double.
        std::memcpy(&number, &bits, sizeof number);
        // Patterns with all exponent bits set are infinities or NaN, about one in 2048. They have
        // no JSON form, and a NaN would also fail the comparison with itself.
        if (!std::isfinite(number)) continue;
        std::string text = RovaJSON::FormatNumber(number);
        double back = 0.0;
        auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(ec, std::errc()) << text;
        // from_chars stops quietly at the first character it cannot use, so the end position is
        // checked to prove that the whole text was read.
        ASSERT_EQ(stop, text.data() + text.size()) << text;
        ASSERT_EQ(back, number) << text;
        bool success = false;
        // The same text goes through the decoder as a second reader. This way a mistake shared by
        // FormatNumber and the decoder would still be caught by from_chars above.
        ASSERT_EQ(RovaJSON::JsonDecode(text, success).AsNumber(), number) << text;
        ASSERT_TRUE(success);
    }
}

struct EncodeCase {
    const char* name;
    JsonValue value;
    // Holds no value when the encoder has to refuse, as for NaN and infinity.
    std::optional<std::string> json;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Encode : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, WritesTheText) {
    EXPECT_EQ(RovaJSON::JsonEncode(GetParam().value), GetParam().json);
}

// The expected texts set the exact spacing: a comma is followed by a blank, a colon is not.
// Members come out sorted by key, so b before a in the source becomes a before b. Slash, DEL
// (0x7F) and UTF-8 bytes are copied as they are. One number that cannot be written makes the whole
// result empty, even deep in a list or table, so no partial text is returned.
INSTANTIATE_TEST_SUITE_P(
    RovaJSON, Encode,
    testing::Values(
        EncodeCase{"ListOfOneNoneFalse", List{1, nullptr, false}, "[1, null, false]"},
        EncodeCase{"None", JsonValue(), "null"},
        EncodeCase{"TableMembers", Table{{"b", List{}}, {"a", 2.5}}, R"({"a":2.5, "b":[]})"},
        EncodeCase{"EmptyTable", Table{}, "{}"},
        EncodeCase{"CallerIntegers", List{42, std::int64_t{-3}, 7u}, "[42, -3, 7]"},
        EncodeCase{"EscapesOnlyTheListedCharacters",
                   std::string("q\" b\\ \b\f\n\r\t / \xC3\xA9 \x01 \x7F"),
                   std::string("\"q\\\" b\\\\ \\b\\f\\n\\r\\t / \xC3\xA9 \\u0001 \x7F\"")},
        EncodeCase{"KeysAreEscaped", Table{{"a\"b", true}}, R"({"a\"b":true})"},
        EncodeCase{"NaNCannotBeEncoded", List{std::nan("")}, std::nullopt},
        EncodeCase{"InfinityCannotBeEncoded", Table{{"x", std::numeric_limits<double>::infinity()}},
                   std::nullopt}));

struct ControlCase {
    char character;
    const char* json;
};

class EncodeControl : public testing::TestWithParam<ControlCase> {};

TEST_P(EncodeControl, WritesAnEscapeTheDecoderReadsBack) {
    // The letters on both sides show that the escape neither swallows its neighbours nor ends the
    // text early. This matters most for the NUL character.
    const std::string text = std::string("a") + GetParam().character + "b";
    const std::optional<std::string> json = RovaJSON::JsonEncode(text);
    EXPECT_EQ(json, GetParam().json);
    bool success = false;
    EXPECT_EQ(RovaJSON::JsonDecode(json.value_or(""), success), JsonValue(text));
    EXPECT_TRUE(success);
}

// Every character below U+0020: five short escapes, the rest as \u00 and lower-case hex.
INSTANTIATE_TEST_SUITE_P(
    RovaJSON, EncodeControl,
    testing::Values(ControlCase{'\x00', R"("a\u0000b")"}, ControlCase{'\x01', R"("a\u0001b")"},
                    ControlCase{'\x02', R"("a\u0002b")"}, ControlCase{'\x03', R"("a\u0003b")"},
                    ControlCase{'\x04', R"("a\u0004b")"}, ControlCase{'\x05', R"("a\u0005b")"},
                    ControlCase{'\x06', R"("a\u0006b")"}, ControlCase{'\x07', R"("a\u0007b")"},
                    ControlCase{'\x08', R"("a\bb")"}, ControlCase{'\x09', R"("a\tb")"},
                    ControlCase{'\x0A', R"("a\nb")"}, ControlCase{'\x0B', R"("a\u000bb")"},
                    ControlCase{'\x0C', R"("a\fb")"}, ControlCase{'\x0D', R"("a\rb")"},
                    ControlCase{'\x0E', R"("a\u000eb")"}, ControlCase{'\x0F', R"("a\u000fb")"},
                    ControlCase{'\x10', R"("a\u0010b")"}, ControlCase{'\x11', R"("a\u0011b")"},
                    ControlCase{'\x12', R"("a\u0012b")"}, ControlCase{'\x13', R"("a\u0013b")"},
                    ControlCase{'\x14', R"("a\u0014b")"}, ControlCase{'\x15', R"("a\u0015b")"},
                    ControlCase{'\x16', R"("a\u0016b")"}, ControlCase{'\x17', R"("a\u0017b")"},
                    ControlCase{'\x18', R"("a\u0018b")"}, ControlCase{'\x19', R"("a\u0019b")"},
                    ControlCase{'\x1A', R"("a\u001ab")"}, ControlCase{'\x1B', R"("a\u001bb")"},
                    ControlCase{'\x1C', R"("a\u001cb")"}, ControlCase{'\x1D', R"("a\u001db")"},
                    ControlCase{'\x1E', R"("a\u001eb")"}, ControlCase{'\x1F', R"("a\u001fb")"}));

TEST(RovaJSON, ControlCharactersInKeysAreEscapedToo) {
    // The lengths are passed explicitly because a std::string made from a plain C string ends at
    // the first NUL, which would leave the value empty.
    const JsonValue value = Table{{std::string("k\x1F\n", 3), std::string("\0", 1)}};
    const std::optional<std::string> json = RovaJSON::JsonEncode(value);
    EXPECT_EQ(json, R"({"k\u001f\n":"\u0000"})");
    EXPECT_EQ(RovaJSON::JsonDecode(json.value_or("")), value);
}

// The escapes written one character at a time, to check the encoder's faster paths against.
std::string QuotedSlowly(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                // The cast matters where char is signed: bytes from 0x80 up are negative there,
                // and without it they would pass as control characters and be escaped. They have
                // to be copied unchanged to keep UTF-8 intact.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[7];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out += c;
                }
                break;
        }
    }
    return out + "\"";
}

// The lengths add up to 82 positions, so 256 codes make 20992 texts. Bytes that are not valid
// UTF-8 on their own are included, as both directions pass them through.
TEST(RovaJSON, EveryCharacterAtEveryPlaceOfALongTextEncodesTheSameAndReadsBack) {
    for (int code = 0; code < 256; ++code) {
        for (std::size_t length : {1u, 7u, 8u, 9u, 17u, 40u}) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = static_cast<char>(code);
                // A quote at the end gives the encoder a second character to escape, so it also
                // has to resume its scan correctly after the first. When the tested character is
                // itself the last one, the quote is left out so as not to overwrite it.
                if (at + 1 < length) text[length - 1] = '"';
                const std::optional<std::string> json = RovaJSON::JsonEncode(text);
                // This must stay an ASSERT: it ends the test if the encoder returned no text,
                // before the next check dereferences the optional.
                ASSERT_EQ(json, QuotedSlowly(text))
                    << "code " << code << " at " << at << " of " << length;
                ASSERT_EQ(RovaJSON::JsonDecode(*json), JsonValue(text))
                    << "code " << code << " at " << at << " of " << length;
            }
        }
    }
}

// The starting empty list is already one level, so the loop adds depth - 1 wrappers: a depth of 3
// gives [[[]]].
JsonValue NestedList(int depth) {
    JsonValue value = List{};
    for (int i = 1; i < depth; ++i) value = List{std::move(value)};
    return value;
}

// Encoder and decoder share one limit. If the encoder went deeper, it could write text that the
// decoder then rejects.
TEST(RovaJSON, EncodeNestsAsDeepAsTheDecoderAndNoDeeper) {
    std::optional<std::string> text = RovaJSON::JsonEncode(NestedList(RovaJSON::MAX_DEPTH));
    ASSERT_TRUE(text.has_value());
    bool success = false;
    EXPECT_EQ(RovaJSON::JsonDecode(*text, success), NestedList(RovaJSON::MAX_DEPTH));
    EXPECT_TRUE(success);
    EXPECT_EQ(RovaJSON::JsonEncode(NestedList(RovaJSON::MAX_DEPTH + 1)), std::nullopt);
}

// Shared by the encode and reindent round trips. It holds what could mislead them: brackets,
// commas, colons and escaped quotes inside a text, an empty key, a null and numbers with
// exponents.
const char* const kDocument = R"({
  "acs": {"main_acs_domain": "https://main.example", "options": [{"provider": "offers"}]},
  "build_params": {"build_type": "release", "available_languages": ["EN", "RU"]},
  "weird": "a,b {c} [d]: \"e\" \\", "n": [0, -1.25e-5, 3e300], "z": {"": null}
})";

TEST(RovaJSON, EncodedTextDecodesToTheSameValue) {
    JsonValue value = RovaJSON::JsonDecode(kDocument);
    ASSERT_TRUE(value.IsTable());
    std::optional<std::string> text = RovaJSON::JsonEncode(value);
    ASSERT_TRUE(text.has_value());
    // The source has line breaks between its members, but the encoder writes on one line, and a
    // line break inside a text would come out as an escape.
    EXPECT_EQ(text->find('\n'), std::string::npos);
    EXPECT_EQ(RovaJSON::JsonDecode(*text), value);
}

struct FormatCase {
    const char* name;
    const char* json;
    const char* formatted;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class Format : public testing::TestWithParam<FormatCase> {};

// The input is handled as text and need not be valid JSON: the rows include stray closers and a
// bare a:b.
TEST_P(Format, ReindentsForReading) {
    EXPECT_EQ(RovaJSON::FormatJson(GetParam().json), GetParam().formatted);
}

// Each open container indents by four blanks. After a comma come a line break, the indentation and
// one more blank, so later members stand one column further in than the first: [1,2] puts 1 behind
// four blanks and 2 behind five. A blank already present after the comma is not doubled. Empty
// containers stay on one line, and characters inside a quoted text are copied. Whether a quote
// ends the text depends on the backslashes before it: one keeps the text open, an escaped pair
// lets it end.
INSTANTIATE_TEST_SUITE_P(
    RovaJSON, Format,
    testing::Values(
        FormatCase{"EmptyArray", "[]", "[]"}, FormatCase{"EmptyObject", "{}", "{}"},
        FormatCase{"EmptyInsideObject", R"({"a":[],"b":{}})",
                   "{\n    \"a\": [],\n     \"b\": {}\n}"},
        FormatCase{"Nested", R"({"a":1,"b":[true,null]})",
                   "{\n    \"a\": 1,\n     \"b\": [\n        true,\n         null\n    ]\n}"},
        FormatCase{"CommaWithBlankGetsNoSecondBlank", "[1, 2]", "[\n    1,\n     2\n]"},
        FormatCase{"TextValuesAreUntouched", R"(["a,b{c}:[d]"])", "[\n    \"a,b{c}:[d]\"\n]"},
        FormatCase{"EscapedQuoteStaysInsideTheText", R"(["x\",{y"])", "[\n    \"x\\\",{y\"\n]"},
        FormatCase{"EscapedBackslashEndsTheText", R"(["x\\",1])", "[\n    \"x\\\\\",\n     1\n]"},
        FormatCase{"StrayClosersDoNotIndentBelowZero", "]]", "\n]\n]"},
        FormatCase{"NotJsonIsStillFormatted", "a:b", "a: b"}));

TEST(RovaJSON, FormattedTextDecodesToTheSameValue) {
    std::string formatted = RovaJSON::FormatJson(kDocument);
    EXPECT_EQ(RovaJSON::JsonDecode(formatted), RovaJSON::JsonDecode(kDocument));
}

TEST(RovaJSON, FormatIndentationStopsGrowingAtItsLimit) {
    // Without a limit each line would be four blanks longer than the one before, and 5000 brackets
    // would grow to roughly 50 million characters.
    std::string formatted = RovaJSON::FormatJson(std::string(5000, '['));
    std::size_t longestLine = 0;
    std::size_t start = 0;
    for (std::size_t end = formatted.find('\n'); end != std::string::npos;
         start = end + 1, end = formatted.find('\n', start)) {
        longestLine = std::max(longestLine, end - start);
    }
    // The longest line is the full indentation, four blanks per level, plus the one bracket that
    // stands on it.
    EXPECT_EQ(longestLine, static_cast<std::size_t>(RovaJSON::FORMAT_MAX_INDENT) * 4 + 1);
}

}  // namespace
