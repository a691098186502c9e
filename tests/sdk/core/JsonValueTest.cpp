/*
 * Checks how the JSON value type behaves: which C++ values it accepts, what it returns for reads
 * of the wrong kind or of missing members, how it compares, and how its table type orders and
 * replaces keys. The values are built in memory from literals and initializer lists, so no parser
 * takes part. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/core/JsonValue.h"

namespace {

using RovaUtils::JsonValue;

TEST(JsonValue, CallerNumbersOfAnyTypeBecomeDoubles) {
    EXPECT_EQ(JsonValue(42).AsNumber(), 42.0);
    EXPECT_EQ(JsonValue(std::int64_t{-7}).AsNumber(), -7.0);
    EXPECT_EQ(JsonValue(2.5f).AsNumber(), 2.5);
    // The source type is not remembered, so an unsigned 3 and a double 3.0 make equal values.
    EXPECT_EQ(JsonValue(3u), JsonValue(3.0));
    EXPECT_TRUE(JsonValue(true).IsBool());
}

TEST(JsonValue, NullTextPointerIsNone) {
    EXPECT_TRUE(JsonValue(static_cast<const char*>(nullptr)).IsNone());
    EXPECT_EQ(JsonValue("x").AsString(), "x");
}

TEST(JsonValue, ReadsOfAnotherKindGiveTheFallback) {
    // The text looks like a number but is not converted: the read gives the fallback, which is 0.0
    // unless the caller passes another.
    JsonValue text("7");
    EXPECT_EQ(text.AsNumber(), 0.0);
    EXPECT_EQ(text.AsNumber(-1.0), -1.0);
    EXPECT_FALSE(text.AsBool());
    EXPECT_TRUE(JsonValue(1).AsString().empty());
    EXPECT_TRUE(JsonValue().AsList().empty());
    EXPECT_TRUE(JsonValue().AsTable().empty());
    EXPECT_EQ(JsonValue().IfTable(), nullptr);
}

TEST(JsonValue, MissingMembersAndElementsReadAsNone) {
    JsonValue value(JsonValue::Table{{"list", JsonValue::List{1, "two"}}});
    EXPECT_EQ(value["list"][1], JsonValue("two"));
    EXPECT_TRUE(value["list"][2].IsNone());
    // A missing member reads as a none value that can be indexed again, so a chain of lookups
    // needs no check at each step.
    EXPECT_TRUE(value["missing"]["deeper"].IsNone());
    // An integer index into a table gives none, not the table's first member.
    EXPECT_TRUE(value[0].IsNone());
    EXPECT_EQ(value.Find("missing"), nullptr);
    EXPECT_TRUE(value.Contains("list"));
    EXPECT_EQ(value.Size(), 1u);
    EXPECT_EQ(value["list"].Size(), 2u);
    EXPECT_EQ(JsonValue("abc").Size(), 0u);
}

TEST(JsonValue, EqualityComparesKindAndContent) {
    JsonValue a(JsonValue::Table{{"x", 1}, {"y", JsonValue::List{true, nullptr}}});
    JsonValue b(JsonValue::Table{{"y", JsonValue::List{true, nullptr}}, {"x", 1.0}});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, JsonValue(JsonValue::Table{{"x", 1}}));
    EXPECT_NE(JsonValue(0), JsonValue(false));
    EXPECT_NE(JsonValue(""), JsonValue());
    EXPECT_NE(JsonValue("1"), JsonValue(1));
}

TEST(JsonValue, TablesKeepOneMemberPerKeyInKeyOrder) {
    // As a map built from the same list: the first of equal keys stays.
    JsonValue::Table table{{"b", 1}, {"a", 2}, {"b", 3}, {"\xC3\xA9", 4}, {"Z", 5}};
    std::vector<std::string> keys;
    for (const auto& [key, member] : table) keys.push_back(key);
    // Keys order by their bytes taken as unsigned, so UTF-8 sorts after ASCII.
    EXPECT_EQ(keys, (std::vector<std::string>{"Z", "a", "b", "\xC3\xA9"}));
    EXPECT_EQ(JsonValue(table)["b"], JsonValue(1));

    // The result tells whether the key was new: "b" exists, so its value is replaced and the call
    // gives false.
    EXPECT_FALSE(table.insert_or_assign("b", "changed"));
    EXPECT_TRUE(table.insert_or_assign("c", nullptr));
    EXPECT_TRUE(table.insert_or_assign("", true));
    EXPECT_EQ(
        table,
        (JsonValue::Table{
            {"", true}, {"Z", 5}, {"a", 2}, {"b", "changed"}, {"c", nullptr}, {"\xC3\xA9", 4}}));
    EXPECT_EQ(table.find("missing"), table.end());
    EXPECT_EQ(table.find("c")->first, "c");
    EXPECT_EQ(table.size(), 6u);
}

TEST(JsonValue, ListsAndTablesCanBeEditedInPlace) {
    JsonValue value(JsonValue::List{});
    value.IfList()->push_back(JsonValue::Table{});
    EXPECT_EQ(value.Size(), 1u);
    EXPECT_EQ(value.IfTable(), nullptr);
}

}  // namespace

TEST(JsonValueTable, FromMembersSortsAndKeepsTheLastOfEqualKeysAsInsertingWould) {
    using Table = RovaUtils::JsonValue::Table;
    // FromMembers settles equal keys the other way from a brace list: the last one wins, giving
    // a=5, b=3, c=4.
    const std::vector<Table::Member> members = {{"b", 1}, {"a", 2}, {"b", 3}, {"c", 4}, {"a", 5}};
    Table inserted;
    for (const auto& [key, value] : members) inserted.insert_or_assign(key, value);
    EXPECT_EQ(Table::FromMembers(members), inserted);
    EXPECT_EQ(Table::FromMembers({}), Table{});
}
