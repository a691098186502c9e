/*
 * Keeps a moment as a count of 100-ns ticks since 0001-01-01 and works the calendar parts out of
 * it on demand. Two civil-date helpers convert between year, month, day and a day number; building
 * from parts uses one, the date getters and formatting use the other. Parsing reads a text into
 * Parts, which Build validates, shifts to UTC if a zone was given, and turns into ticks. Sums and
 * differences with a TimeSpan go through the range-checked tick constructor, so a result that
 * leaves the calendar throws.
 */
#include "platform/base/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::int64_t kDaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01
// The last tick of 9999-12-31; the tick constructor, Build and ToUniversalTime hold results to 0
// through this value.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

// Days since 1970-01-01 of a civil date, valid for the whole proleptic Gregorian range.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day at the very end of a year, so month lengths
    // follow one formula. January and February therefore belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year from 0: March becomes month 0 and February month 11, and (153 *
    // month + 2) / 5 yields the days before that month. For 1 January the month is 10, giving 1532
    // / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01, y is 1969, era 4, yoe 369 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: it splits the day number into era, year of era and day of year, again
// with years that begin in March.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Dividing doe by 365 alone would drift by the leap days already passed; the three corrections
    // remove those days, so that the last day of a leap year stays in its own year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following calendar year, undoing the shift made in
    // DaysFromCivil; month must be set before this line.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table directly, so it must be 1 to 12; ValidParts tests the month before
// it calls this.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool ValidParts(int y, int mo, int d, int h, int mi, int s, int ms) {
    return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo) &&
           h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60 && ms >= 0 && ms < 1000;
}

// Does no checking of its own: callers run ValidParts first. The day number is moved from the 1970
// base to 0001-01-01, where tick 0 lies.
std::int64_t TicksOf(int y, int mo, int d, int h, int mi, int s) {
    const std::int64_t days =
        DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) + kDaysTo1970;
    return days * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour +
           mi * TimeSpan::TicksPerMinute + s * TimeSpan::TicksPerSecond;
}

// Offset of local time from UTC at a given UTC moment, from the C library's time-zone rules.
std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
    const std::int64_t unixSeconds = utcTicks / TimeSpan::TicksPerSecond - kDaysTo1970 * 86400;
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // When the C library cannot convert the moment, local time is taken to equal UTC.
    if (!localtime_r(&t, &local)) return 0;
    // tm_gmtoff counts seconds east of UTC, so the offset is added to go from UTC to local and
    // subtracted to go back.
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Reads exactly `count` digits (or 1–`count` digits when `flexible`) at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int minCount, int maxCount, int& out) {
    int value = 0;
    int n = 0;
    while (n < maxCount && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    // On failure out keeps its value, but pos has already moved past the digits read; the callers
    // give up at once and never reuse it.
    if (n < minCount) return false;
    out = value;
    return true;
}

// Fields gathered while parsing. A part the text or format leaves out keeps its default, so a
// time-only format lands on 0001-01-01.
struct Parts {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
};

// Final step of both parsers; returns nullopt instead of letting the DateTime constructor throw.
// No offset means Unspecified kind with the reading kept as it is.
std::optional<DateTime> Build(const Parts& p, std::optional<int> offsetMinutes) {
    if (!ValidParts(p.year, p.month, p.day, p.hour, p.minute, p.second, 0)) return std::nullopt;
    std::int64_t ticks =
        TicksOf(p.year, p.month, p.day, p.hour, p.minute, p.second) + p.fractionTicks;
    if (!offsetMinutes) return DateTime(ticks, DateTimeKind::Unspecified);
    // The offset is local minus UTC, so it is subtracted: 05:56:46 at -05:00 has offset -300
    // minutes and becomes 10:56:46 UTC.
    ticks -= static_cast<std::int64_t>(*offsetMinutes) * TimeSpan::TicksPerMinute;
    // Valid parts can still leave the calendar once shifted, such as 0001-01-01T00:00+01:00, which
    // falls an hour before tick 0.
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
}

std::optional<DateTime> ParseIso(std::string_view t) {
    Parts p;
    std::size_t i = 0;
    // The bounds test comes before t[i++], which both checks the separator and steps over it.
    if (!ReadDigits(t, i, 4, 4, p.year) || i >= t.size() || t[i++] != '-') return std::nullopt;
    if (!ReadDigits(t, i, 2, 2, p.month) || i >= t.size() || t[i++] != '-') return std::nullopt;
    if (!ReadDigits(t, i, 2, 2, p.day)) return std::nullopt;
    std::optional<int> offset;
    // The time is optional, and so are its seconds and fraction; a zone is accepted only after a
    // time.
    if (i < t.size() && (t[i] == 'T' || t[i] == ' ')) {
        ++i;
        if (!ReadDigits(t, i, 2, 2, p.hour) || i >= t.size() || t[i++] != ':') return std::nullopt;
        if (!ReadDigits(t, i, 2, 2, p.minute)) return std::nullopt;
        if (i < t.size() && t[i] == ':') {
            ++i;
            if (!ReadDigits(t, i, 2, 2, p.second)) return std::nullopt;
            if (i < t.size() && t[i] == '.') {
                ++i;
                std::int64_t scale = TimeSpan::TicksPerSecond;
                int n = 0;
                while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
                    scale /= 10;
                    // Each digit is worth a tenth of the one before: ".123" adds 1,000,000 +
                    // 200,000 + 30,000 ticks. Digits past the seventh are below one tick and are
                    // read but dropped.
                    if (n < 7) p.fractionTicks += (t[i] - '0') * scale;
                    ++n;
                    ++i;
                }
                if (n == 0) return std::nullopt;
            }
        }
        if (i < t.size() && t[i] == 'Z') {
            offset = 0;
            ++i;
        } else if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            const int sign = t[i++] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            if (!ReadDigits(t, i, 2, 2, oh)) return std::nullopt;
            if (i < t.size() && t[i] == ':') ++i;
            if (!ReadDigits(t, i, 2, 2, om) || oh > 14 || om > 59) return std::nullopt;
            // The sign covers hours and minutes together, so "-05:30" gives -330.
            offset = sign * (oh * 60 + om);
        }
    }
    if (i != t.size()) return std::nullopt;
    return Build(p, offset);
}

// Pads with leading zeros to width but never shortens a longer value: Pad(7, 2) is "07" and
// Pad(2026, 2) is "2026".
std::string Pad(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (!ValidParts(year, month, day, hour, minute, second, millisecond))
        throw std::out_of_range("DateTime: a part is outside its calendar range");
    ticks_ = TicksOf(year, month, day, hour, minute, second) +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks)
        throw std::out_of_range("DateTime: ticks outside the calendar");
}

DateTime DateTime::MaxValue() {
    return DateTime(kMaxTicks);
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One microsecond is ten ticks, so the last tick digit is zero.
    return DateTime(kDaysTo1970 * TimeSpan::TicksPerDay + since * 10, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    const DateTime utc = UtcNow();
    return DateTime(utc.ticks_ + LocalOffsetTicks(utc.ticks_), DateTimeKind::Local);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // No text fits both families: the ISO form needs four digits and a hyphen first, the general
    // forms two digits and a slash.
    if (auto iso = ParseIso(text)) return iso;
    for (std::string_view format : {"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy HH:mm", "MM/dd/yyyy"}) {
        if (auto d = TryParseExact(text, format)) return d;
    }
    return std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
    if (auto d = TryParse(text)) return *d;
    throw std::invalid_argument("String '" + std::string(text) +
                                "' was not recognized as a valid DateTime.");
}

// Walks the format in runs of one repeated character, each run being a specifier or a literal.
// Blanks are not trimmed here, and a specifier letter cannot stand as a literal.
std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
    Parts p;
    std::size_t ti = 0;
    for (std::size_t fi = 0; fi < format.size();) {
        const char c = format[fi];
        std::size_t run = 1;
        while (fi + run < format.size() && format[fi + run] == c) ++run;
        int* target = nullptr;
        switch (c) {
            case 'y':
                target = &p.year;
                break;
            case 'M':
                target = &p.month;
                break;
            case 'd':
                target = &p.day;
                break;
            case 'H':
                target = &p.hour;
                break;
            case 'm':
                target = &p.minute;
                break;
            case 's':
                target = &p.second;
                break;
            case 'f': {
                int value = 0;
                if (!ReadDigits(text, ti, static_cast<int>(run), static_cast<int>(run), value))
                    return std::nullopt;
                std::int64_t scale = TimeSpan::TicksPerSecond;
                for (std::size_t k = 0; k < run; ++k) scale /= 10;
                // Scales by the run length: "123" under "fff" is 123 * 10,000 = 1,230,000 ticks.
                // This case advances fi itself because the value is not stored as read.
                p.fractionTicks = value * scale;
                fi += run;
                continue;
            }
            default:
                break;
        }
        if (target) {
            // A single letter takes one or two digits, so "H" reads both "9" and "14"; a longer
            // run demands exactly its own length.
            const int minDigits = run == 1 ? 1 : static_cast<int>(run);
            const int maxDigits = run == 1 ? 2 : static_cast<int>(run);
            if (!ReadDigits(text, ti, minDigits, maxDigits, *target)) return std::nullopt;
            fi += run;
        } else {
            for (std::size_t k = 0; k < run; ++k) {
                if (ti >= text.size() || text[ti] != c) return std::nullopt;
                ++ti;
            }
            fi += run;
        }
    }
    if (ti != text.size()) return std::nullopt;
    return Build(p, std::nullopt);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    return d;
}
int DateTime::Hour() const {
    // Tick 0 is a midnight, so whole hours since then modulo 24 give the hour; the smaller units
    // work the same way.
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset is looked up at the local reading itself; near a clock change this can be an
    // hour off, which is the usual price of converting an ambiguous local time.
    std::int64_t t = ticks_ - LocalOffsetTicks(ticks_);
    // Clamping keeps a moment within one offset of either end of the calendar from making the
    // constructor throw.
    if (t < 0) t = 0;
    if (t > kMaxTicks) t = kMaxTicks;
    return DateTime(t, DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    return ToString("MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view format) const {
    int y, mo, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, mo, d);
    std::string out;
    for (std::size_t fi = 0; fi < format.size();) {
        const char c = format[fi];
        std::size_t run = 1;
        while (fi + run < format.size() && format[fi + run] == c) ++run;
        const int w = static_cast<int>(run);
        switch (c) {
            case 'y':
                out += Pad(y, w);
                break;
            case 'M':
                out += Pad(mo, w);
                break;
            case 'd':
                out += Pad(d, w);
                break;
            case 'H':
                out += Pad(Hour(), w);
                break;
            case 'm':
                out += Pad(Minute(), w);
                break;
            case 's':
                out += Pad(Second(), w);
                break;
            case 'f': {
                std::int64_t frac = ticks_ % TimeSpan::TicksPerSecond;
                // Drops the digits beyond the requested width without rounding: 1,239,999 ticks
                // under "fff" prints "123". Rounding up could carry into the seconds already
                // written.
                for (int k = w; k < 7; ++k) frac /= 10;
                out += Pad(static_cast<int>(frac), w);
                break;
            }
            default:
                out.append(run, c);
                break;
        }
        fi += run;
    }
    return out;
}

std::string DateTime::ToIsoString() const {
    // Local times get no zone suffix, so parsing the text back gives Unspecified kind.
    return ToString("yyyy-MM-ddTHH:mm:ss.fffffff") + (kind_ == DateTimeKind::Utc ? "Z" : "");
}

DateTime DateTime::operator+(TimeSpan span) const {
    // The kind carries over unchanged.
    return DateTime(ticks_ + span.Ticks(), kind_);
}
DateTime DateTime::operator-(TimeSpan span) const {
    return DateTime(ticks_ - span.Ticks(), kind_);
}

}  // namespace platform
