/*
 * Pins down how JsonNode parses, reads, converts, edits and prints JSON. Reading is forgiving: a
 * missing key, an index past the end or an unsuitable type gives a null node or a fallback, so
 * lookups can be chained without checks. Editing is strict: misuse throws and leaves the document
 * as it was. Nodes are handles on a shared document, so a change made through one shows through
 * the others. Printed text has no added spaces and keeps the members in document order, which lets
 * the cases compare whole strings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/json/JsonNode.h"

namespace {

using platform::JsonNode;

const char* const kConfig = R"({
  "first": {"version": "3", "config": {"interval": 45, "ShowObject": true, "name": "Cross"}},
  "offers": {"version": "7", "config": {"Cycles": [["a", "b"], ["c"]], "ratio": 0.5}},
  "sharing": {"network": "fb", "result": "error", "errorText": "x"}
})";

TEST(JsonNode, TryParseReportsFailureWithoutThrowing) {
    std::string error;
    EXPECT_FALSE(JsonNode::TryParse("{\"a\": ", &error).has_value());
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    // A valid value followed by more text is a failure, not a partial result.
    EXPECT_FALSE(JsonNode::TryParse("[1] trailing").has_value());
    EXPECT_FALSE(JsonNode::TryParse("").has_value());
    EXPECT_THROW(JsonNode::Parse("{oops}"), platform::JsonParseError);
    // A document that is just null does parse: the optional holds a null node, which keeps a null
    // value apart from a failure.
    EXPECT_TRUE(JsonNode::TryParse(" null ").has_value());
}

TEST(JsonNode, MissingKeyReadsAsNullNode) {
    JsonNode doc = JsonNode::Parse(kConfig);
    JsonNode missing = doc["offers"]["config"]["nothing"]["deeper"];
    EXPECT_TRUE(missing.IsNull());
    EXPECT_EQ(missing.ToString(), "null");
    EXPECT_EQ(missing.AsString(), "");
    EXPECT_EQ(missing.AsInt(), 0);
    EXPECT_FALSE(missing.AsBool());
    EXPECT_EQ(missing.Count(), 0u);
    EXPECT_FALSE(doc.HasKey("nothing"));
    // config has three members, so position 7 is past the end.
    EXPECT_TRUE(doc["first"]["config"][7].IsNull());
    // version is text and has no members, yet a key lookup on it gives a null node instead of
    // throwing.
    EXPECT_TRUE(doc["first"]["version"]["x"].IsNull());
}

TEST(JsonNode, TextKeepsItsQuotesInJsonTextOnly) {
    JsonNode sharing = JsonNode::Parse(kConfig)["sharing"];
    EXPECT_EQ(sharing["errorText"].ToString(), "\"x\"");
    EXPECT_EQ(sharing["errorText"].AsString(), "x");
    EXPECT_EQ(JsonNode::Parse(R"("a\"b\u00e9")").ToString(), "\"a\\\"b\xC3\xA9\"");
}

TEST(JsonNode, MembersKeepDocumentOrderAndIndexByPosition) {
    JsonNode doc = JsonNode::Parse(kConfig);
    std::vector<std::string> keys;
    for (const auto& entry : doc) keys.emplace_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"first", "offers", "sharing"}));
    // A number indexes an object too, counting from zero in document order, so 1 is "offers".
    EXPECT_EQ(doc[1]["version"].AsString(), "7");
    EXPECT_EQ(doc.Count(), 3u);
    JsonNode cycles = doc["offers"]["config"]["Cycles"];
    ASSERT_TRUE(cycles.IsArray());
    EXPECT_EQ(cycles[0].ToString(), R"(["a","b"])");
    int elements = 0;
    for (const auto& entry : cycles[0]) {
        EXPECT_TRUE(entry.key.empty());
        EXPECT_TRUE(entry.value.IsString());
        ++elements;
    }
    EXPECT_EQ(elements, 2);
}

TEST(JsonNode, DuplicateKeysKeepFirstPlaceAndLastValue) {
    JsonNode doc = JsonNode::Parse(R"({"a": 1, "b": 2, "a": 3})");
    // The second "a" replaces the value 1 with 3 but stays ahead of "b", where the key first
    // appeared.
    EXPECT_EQ(doc.ToString(), R"({"a":3,"b":2})");
}

// One JSON text and what the typed getters return for it when no fallback is given.
struct ConversionCase {
    const char* json;
    int asInt;
    double asDouble;
    bool asBool;
    const char* asString;
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, ReadsAsEachType) {
    const ConversionCase& c = GetParam();
    JsonNode node = JsonNode::Parse(c.json);
    EXPECT_EQ(node.AsInt(), c.asInt);
    EXPECT_DOUBLE_EQ(node.AsDouble(), c.asDouble);
    // The float has no column of its own: it is expected to be the double narrowed.
    EXPECT_FLOAT_EQ(node.AsFloat(), static_cast<float>(c.asDouble));
    EXPECT_EQ(node.AsBool(), c.asBool);
    EXPECT_EQ(node.AsString(), c.asString);
}

// Conversion to int cuts toward zero (-45.9 gives -45) and clamps to the range of int (1e20 gives
// INT_MAX). Text that holds a number reads as that number, with blanks around it allowed, so "
// 12.5 " gives 12. "TRUE" is true as a bool despite its capitals, but 0 as a number. An object
// gives zero and false, and its JSON as text.
INSTANTIATE_TEST_SUITE_P(
    JsonNode, Conversion,
    testing::Values(
        ConversionCase{"45", 45, 45.0, true, "45"},
        ConversionCase{"-45.9", -45, -45.9, true, "-45.9"},
        ConversionCase{"1.0", 1, 1.0, true, "1.0"}, ConversionCase{"0", 0, 0.0, false, "0"},
        ConversionCase{"1e20", INT_MAX, 1e20, true, "1e+20"},
        ConversionCase{"-1e20", INT_MIN, -1e20, true, "-1e+20"},
        ConversionCase{"18446744073709551615", INT_MAX, 18446744073709551615.0, true,
                       "18446744073709551615"},
        ConversionCase{R"(" 12.5 ")", 12, 12.5, true, " 12.5 "},
        ConversionCase{R"("TRUE")", 0, 0.0, true, "TRUE"},
        ConversionCase{R"("false")", 0, 0.0, false, "false"},
        ConversionCase{R"("abc")", 0, 0.0, false, "abc"},
        ConversionCase{R"("")", 0, 0.0, false, ""}, ConversionCase{"true", 1, 1.0, true, "true"},
        ConversionCase{"false", 0, 0.0, false, "false"}, ConversionCase{"null", 0, 0.0, false, ""},
        ConversionCase{R"({"a": [1, "x"]})", 0, 0.0, false, R"({"a":[1,"x"]})"}));

TEST(JsonNode, FallbacksApplyOnlyWhenThereIsNoReading) {
    JsonNode doc = JsonNode::Parse(R"({"n": 0, "t": "abc", "f": false, "o": {}})");
    for (const char* key : {"missing", "t", "o"}) {
        EXPECT_EQ(doc[key].AsInt(60), 60) << key;
        EXPECT_EQ(doc[key].AsLong(-2), -2) << key;
        EXPECT_DOUBLE_EQ(doc[key].AsDouble(0.95), 0.95) << key;
        EXPECT_FLOAT_EQ(doc[key].AsFloat(0.5f), 0.5f) << key;
        EXPECT_TRUE(doc[key].AsBool(true)) << key;
    }
    // Zero and false are real readings, so they win over the fallbacks 60 and true.
    EXPECT_EQ(doc["n"].AsInt(60), 0);
    EXPECT_FLOAT_EQ(doc["n"].AsFloat(0.5f), 0.0f);
    EXPECT_FALSE(doc["f"].AsBool(true));
    EXPECT_EQ(doc["missing"].AsString("none"), "none");
    EXPECT_EQ(doc["t"].AsString("none"), "abc");
    // An object has no number to offer but does have a text reading, its JSON, so the fallback is
    // not used.
    EXPECT_EQ(doc["o"].AsString("none"), "{}");
}

TEST(JsonNode, KeysListAnObjectInDocumentOrder) {
    JsonNode doc = JsonNode::Parse(R"({"z": 1, "a": [2], "m": null})");
    EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_TRUE(doc["a"].Keys().empty());
    EXPECT_TRUE(doc["missing"].Keys().empty());
}

TEST(JsonNode, NumbersKeepTheirWrittenKind) {
    EXPECT_EQ(JsonNode::Parse("[60, 45.5, 1.0, -7]").ToString(), "[60,45.5,1.0,-7]");
    EXPECT_EQ(JsonNode::Parse("9223372036854775807").AsLong(), INT64_MAX);
    // 2^64 - 1 does not fit a signed 64-bit integer and is clamped to the largest one.
    EXPECT_EQ(JsonNode::Parse("18446744073709551615").AsLong(), INT64_MAX);
}

TEST(JsonNode, NestingBeyondTheLimitFailsTheParse) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonNode::TryParse(nested(JsonNode::MAX_DEPTH)).has_value());
    std::string error;
    EXPECT_FALSE(JsonNode::TryParse(nested(JsonNode::MAX_DEPTH + 1), &error).has_value());
    EXPECT_NE(error.find("deeper than 512"), std::string::npos) << error;
    // These brackets are never closed, so the parse must fail anyway; the point is that such depth
    // ends in an ordinary failure and does not exhaust the stack.
    EXPECT_FALSE(JsonNode::TryParse(std::string(300000, '[')).has_value());
}

TEST(JsonNode, CopiesShareTheDocument) {
    JsonNode doc = JsonNode::Parse(kConfig);
    JsonNode config = doc["first"]["config"];
    JsonNode copy = config;
    copy.Set("interval", 90);
    copy.Set("added", "yes");
    EXPECT_EQ(doc["first"]["config"]["interval"].AsInt(), 90);
    // A changed member keeps its place, and a new one goes to the end.
    EXPECT_EQ(doc["first"]["config"].ToString(),
              R"({"interval":90,"ShowObject":true,"name":"Cross","added":"yes"})");
}

TEST(JsonNode, BuildsNewDocuments) {
    // A default node needs no NewObject first: Set makes an object of it.
    JsonNode doc;
    doc.Set("name", "drone");
    doc.Set("count", 3);
    doc.Set("ratio", 0.25);
    doc.Set("flag", false);
    doc.Set("none", nullptr);
    JsonNode list = JsonNode::NewArray();
    list.Add("a");
    list.Add(JsonNode::NewObject());
    doc.Set("list", list);
    EXPECT_EQ(
        doc.ToString(),
        R"({"name":"drone","count":3,"ratio":0.25,"flag":false,"none":null,"list":["a",{}]})");
    EXPECT_EQ(JsonNode::NewArray().ToString(), "[]");
}

TEST(JsonNode, MisuseThrowsInsteadOfCorruptingTheDocument) {
    JsonNode doc = JsonNode::Parse(R"({"inner": {"text": "x"}})");
    JsonNode inner = doc["inner"];
    // doc already contains inner, so storing doc in inner would close a cycle that printing could
    // not finish.
    EXPECT_THROW(inner.Set("loop", doc), std::invalid_argument);
    EXPECT_THROW(doc.Set("self", doc), std::invalid_argument);
    // The node holds text, so it has no members to set; Add on an object is refused below for the
    // same kind of mismatch.
    EXPECT_THROW(inner["text"].Set("k", 1), std::logic_error);
    EXPECT_THROW(doc.Add(1), std::logic_error);
    EXPECT_EQ(doc.ToString(), R"({"inner":{"text":"x"}})");
}

TEST(JsonNode, CallerTextWithBadUtf8StillPrints) {
    JsonNode doc;
    doc.Set("bad", std::string("a\xFF"));
    // The byte FF cannot occur in UTF-8, so it prints as U+FFFD (EF BF BD) and ToString does not
    // throw.
    EXPECT_EQ(doc.ToString(), "{\"bad\":\"a\xEF\xBF\xBD\"}");
}

}  // namespace
