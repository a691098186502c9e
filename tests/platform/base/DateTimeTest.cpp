/*
 * Exercises DateTime and TimeSpan through their public calls: building from parts, reading parts
 * back, formatting, parsing and arithmetic. Each test stands alone and compares against literal
 * values. Bad input has two expected outcomes: the constructor, Parse and out-of-range addition
 * throw, while TryParse and TryParseExact return an empty optional.
 */
#include <gtest/gtest.h>

#include "platform/base/DateTime.h"

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// The dates take in both ends of the supported years and 29 February in 1600 and 2000, which are
// leap years because they divide by 400.
TEST(DateTime, PartsRoundTripAcrossTheCalendar) {
    for (const auto& [y, mo, d] : std::vector<std::tuple<int, int, int>>{{1, 1, 1},
                                                                         {1600, 2, 29},
                                                                         {1970, 1, 1},
                                                                         {2000, 2, 29},
                                                                         {2026, 12, 23},
                                                                         {9999, 12, 31}}) {
        const DateTime t(y, mo, d, 13, 45, 59, 123);
        EXPECT_EQ(t.Year(), y);
        EXPECT_EQ(t.Month(), mo);
        EXPECT_EQ(t.Day(), d);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Minute(), 45);
        EXPECT_EQ(t.Second(), 59);
        EXPECT_EQ(t.Millisecond(), 123);
    }
    // Ticks are 100 ns units counted from 0001-01-01: 719162 days times 864000000000 ticks a day.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);
    // 2023 is no leap year, so the date is refused rather than rolled over to 1 March.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
}

TEST(DateTime, InvariantTextForms) {
    const DateTime t(2026, 3, 7, 5, 4, 9, 250, DateTimeKind::Utc);
    EXPECT_EQ(t.ToString(), "03/07/2026 05:04:09");
    EXPECT_EQ(t.ToString("MM/dd/yyyy HH:mm"), "03/07/2026 05:04");
    // Seven fraction digits show single ticks, so 250 ms prints as 2500000; the Z comes from the
    // Utc kind.
    EXPECT_EQ(t.ToIsoString(), "2026-03-07T05:04:09.2500000Z");
}

TEST(DateTime, ParsesIsoWithZonesToUtc) {
    struct Case {
        const char* text;
        std::optional<std::string> utc;  // ISO of the result, or nothing when it must fail
    } cases[] = {
        {"2026-12-23T05:56:46Z", "2026-12-23T05:56:46.0000000Z"},
        {"2026-12-23T00:56-05:00", "2026-12-23T05:56:00.0000000Z"},
        {"2026-12-23T05:56:46.1234567+01:00", "2026-12-23T04:56:46.1234567Z"},
        {"2026-12-31T23:30:00-01:00", "2027-01-01T00:30:00.0000000Z"},
        {"2026-12-23T05:56:46", "2026-12-23T05:56:46.0000000"},
        {"2026-02-30T00:00Z", std::nullopt},
        {"2026-12-23T25:00Z", std::nullopt},
        {"2026-12-23T05:56:46Zjunk", std::nullopt},
        {"", std::nullopt},
        {"0001-01-01T00:00+01:00", std::nullopt},
    };
    // An offset is subtracted to reach UTC, so 00:56-05:00 becomes 05:56Z. Text without a zone
    // keeps its clock time and prints no Z. Year 1 at 00:00+01:00 would fall an hour before the
    // first representable instant, so it must fail.
    for (const auto& c : cases) {
        const auto parsed = DateTime::TryParse(c.text);
        // Must be an ASSERT: the dereference of c.utc below relies on both optionals being filled
        // together.
        ASSERT_EQ(parsed.has_value(), c.utc.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->ToIsoString(), *c.utc) << c.text;
        }
    }
    EXPECT_THROW(DateTime::Parse("soon"), std::invalid_argument);
}

TEST(DateTime, ExactFormatIsStrict) {
    const auto ok = DateTime::TryParseExact("12/25/2026 18:05", "MM/dd/yyyy HH:mm");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->ToString(), "12/25/2026 18:05:00");
    // The whole text has to match the pattern, so seconds left over at the end are an error.
    EXPECT_FALSE(DateTime::TryParseExact("12/25/2026 18:05:00", "MM/dd/yyyy HH:mm"));
    EXPECT_FALSE(DateTime::TryParseExact("2026-12-25 18:05", "MM/dd/yyyy HH:mm"));
    EXPECT_FALSE(DateTime::TryParseExact("13/25/2026 18:05", "MM/dd/yyyy HH:mm"));
}

TEST(DateTime, ArithmeticWithSpans) {
    const DateTime a(2026, 12, 31, 23, 0, 0);
    const DateTime b = a + TimeSpan::FromHours(2);
    EXPECT_EQ(b.Year(), 2027);
    EXPECT_EQ(b.Hour(), 1);
    // From 30 December 00:00 to 1 January 01:00 is 2 days and 1 hour, 49 hours in total.
    const TimeSpan span = b - DateTime(2026, 12, 30);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 49.0);
    EXPECT_LT(DateTime::MinValue(), a);
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1, 0, 0), std::out_of_range);
}

TEST(TimeSpan, PartsCarryTheSign) {
    const TimeSpan s(1, 2, 3, 4, 900);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 900);
    EXPECT_EQ((-s).Hours(), -2);
    // 1500 ms leave 500 and carry 1 s; 62 s leave 2 and carry 1 min; 62 min leave 2 and carry 1 h;
    // 26 h leave 2 and carry 1 day.
    const TimeSpan carried(0, 25, 61, 61, 1500);  // overflowing parts carry into the next unit
    EXPECT_EQ(carried.Days(), 1);
    EXPECT_EQ(carried.Hours(), 2);
    EXPECT_EQ(carried.Minutes(), 2);
    EXPECT_EQ(carried.Seconds(), 2);
    EXPECT_EQ(carried.Milliseconds(), 500);
    // This is minus 1 h 1 min 1.25 s, and each part is negative by itself.
    const TimeSpan negative = TimeSpan::FromSeconds(-3661.25);
    EXPECT_EQ(negative.Minutes(), -1);
    EXPECT_EQ(negative.Milliseconds(), -250);
}
