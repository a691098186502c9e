/*
 * Records how a run's economy develops and renders it as one HTML page with tables and SVG plots.
 * Start subscribes to deliveries, and LateUpdate starts the clock once the drone's data exists and
 * then takes samples at a fixed interval. Both kinds of record carry seconds from that same clock,
 * which lets the plots and averages combine them. Html adds a closing sample, turns the records
 * into Plot descriptions and draws each with DrawPlot, and WriteHtml stores the result in a file.
 * Seconds are kept throughout and become minutes only for display.
 */
#include "content/EconomyReport.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <utility>

#include "content/CityHandle.h"
#include "game/core/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/flight/JetView.h"
#include "game/missions/FinishPanel.h"
#include "game/passengers/IPassenger.h"
#include "game/passengers/PassengersController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace content {

namespace {

// Two samples closer than this are one moment: frame steps add up to tiny errors.
constexpr double kSameMoment = 1e-6;
// The drone's levels run from 1 to this.
constexpr int kTopLevel = 10;
// The rate of deliveries is read over this many trailing seconds (half the run when shorter).
constexpr double kRateWindow = 600;

// Follows the chain from city to manager to view to data and gives null when a link is unset, so
// callers need a single test.
DronData::DronData* DroneData(const CityHandle* city) {
    const Dron::ContentManager* cm = city ? city->manager.get() : nullptr;
    return cm && cm->JView ? cm->JView->dronData.get() : nullptr;
}

// A number with at most `digits` decimals and no trailing zeros, the same in every locale.
std::string Fixed(double v, int digits) {
    // to_chars would write "nan" or "inf" here, which is not a usable SVG coordinate.
    if (!std::isfinite(v)) return "0";
    std::array<char, 64> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, digits);
    // A number too long for the buffer, such as 1e70, also ends as "0".
    if (ec != std::errc()) return "0";
    std::string s(buf.data(), end);
    // Zeros are stripped only behind a decimal point: "2.50" becomes "2.5" and "3.00" becomes "3",
    // while "100" keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative number can round to nothing: -0.04 with one decimal is "-0.0", is stripped
    // to "-0" and is returned as "0".
    return s == "-0" ? "0" : s;
}

// Run time as a designer says it: "1 min 10 s", "120 min", "45 s".
std::string Minutes(double seconds) {
    // Rounding comes before the split into minutes, so 59.6 seconds reads "1 min" and not "60 s".
    // Negative times count as 0.
    const long whole = std::lround(std::max(0.0, seconds));
    const long m = whole / 60, s = whole % 60;
    if (m == 0) return std::to_string(s) + " s";
    return std::to_string(m) + " min" + (s ? " " + std::to_string(s) + " s" : "");
}

// ---- Plots -------------------------------------------------------------------------------------

struct Series {
    Series(std::string n, std::string c) : name(std::move(n)), colour(std::move(c)) {}
    std::string name;
    std::string colour;
    // Pairs of x and y in the plot's own units, joined in the order they are stored, so they must
    // be added from left to right.
    std::vector<std::pair<double, double>> points;
    bool steps = false;    // the value holds until the next point (levels, balances)
    bool markers = false;  // a dot on every point (one per delivery, per level)
    bool dashed = false;
    double nudge = 0;  // pixels up, so equal series stay visible side by side
};

struct Plot {
    Plot(std::string t, std::string x, std::string y)
        : title(std::move(t)), xLabel(std::move(x)), yLabel(std::move(y)) {}
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<Series> series;
    std::optional<double> xMin, xMax, yMin, yMax;  // a fixed range where the data's would mislead
    bool wholeX = false, wholeY = false;           // ticks on whole numbers only
    std::string note;                              // why a plot looks empty or flat
};

// Canvas of one plot, in SVG user units.
constexpr double kWidth = 600, kHeight = 330;
// The margins leave a drawing area of 600 - 70 - 20 = 510 by 330 - 64 - 52 = 214 units.
constexpr double kLeft = 70, kRight = 20, kTop = 64, kBottom = 52;

// A step of 1, 2 or 5 times a power of ten that cuts range into at most about `count` parts.
double NiceStep(double range, int count, bool whole) {
    // The range must be above zero for the logarithm, which MakeAxis ensures. For 120 minutes in 8
    // parts the raw step is 15, the power 10 and the ratio 1.5, so the step becomes 20 and gives 6
    // parts.
    const double raw = range / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / power;
    double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * power;
    // Rounding alone could turn a step of 0.2 into 0, and the tick loops would then never end; the
    // lower limit of 1 prevents that.
    if (whole) step = std::max(1.0, std::round(step));
    return step;
}

struct Axis {
    double min = 0, max = 1, step = 1;
};

// The data's extent on one axis, widened to whole steps unless fixed.
Axis MakeAxis(double lo, double hi, std::optional<double> fixedLo, std::optional<double> fixedHi,
              bool whole, int ticks) {
    if (fixedLo) lo = *fixedLo;
    if (fixedHi) hi = *fixedHi;
    // Written as a negation so that it also catches NaN. Equal ends, as with no data or a constant
    // value, get a range of 1, because a zero range has no step.
    if (!(hi > lo)) hi = lo + 1;
    Axis a;
    a.step = NiceStep(hi - lo, ticks, whole);
    // A hair over a whole step (the last frame of a two-hour run) adds no empty step.
    a.min = fixedLo ? lo : std::floor(lo / a.step + 1e-3) * a.step;
    // For data up to 120.01 with a step of 20 the tolerance makes ceil give 6 and not 7, so the
    // axis ends near 120 and not at 140. The max with hi then keeps the last point inside.
    a.max = std::max(hi, std::ceil(hi / a.step - 1e-3) * a.step);
    // DrawPlot divides by max - min, so the two must differ.
    if (!(a.max > a.min)) a.max = a.min + a.step;
    return a;
}

std::string TickText(double v, double step) {
    // Uses just enough decimals to tell neighbouring ticks apart: a step of 0.5 needs one, 0.05
    // needs two. The small subtraction stops a rounding error in the logarithm of 0.1 from asking
    // for a second decimal.
    const int digits = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return Fixed(v, digits);
}

// Appends one element with its attributes in the given order and returns a handle to it for adding
// children. pugixml copies the strings, so temporaries may be passed, and escapes them on saving.
pugi::xml_node Child(pugi::xml_node parent, const char* name,
                     std::initializer_list<std::pair<const char*, std::string>> attributes,
                     const std::string& text = "") {
    pugi::xml_node node = parent.append_child(name);
    for (const auto& [key, value] : attributes) node.append_attribute(key) = value.c_str();
    if (!text.empty()) node.text() = text.c_str();
    return node;
}

// Fits the axes to the data and then appends the drawing from back to front, since SVG paints
// later elements over earlier ones: background, legend, grid, frame, lines, markers and the note.
void DrawPlot(pugi::xml_node parent, const Plot& plot) {
    // The ends start reversed, so the first finite point sets both of them.
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const Series& s : plot.series)
        for (const auto& [x, y] : s.points) {
            // A point is dropped whole if either coordinate is not finite. The drawing loops below
            // use the same test, so the axes cover exactly the points that are drawn.
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    // The ends are still reversed if no point was usable. Setting both to 0 lets MakeAxis produce
    // a valid axis, so a plot without data still shows its grid and note.
    if (x0 > x1) x0 = x1 = 0;
    if (y0 > y1) y0 = y1 = 0;
    // Whole-number axes (levels) label every number they can.
    const Axis ax = MakeAxis(x0, x1, plot.xMin, plot.xMax, plot.wholeX, plot.wholeX ? 10 : 8);
    const Axis ay = MakeAxis(y0, y1, plot.yMin, plot.yMax, plot.wholeY, 6);
    const double w = kWidth - kLeft - kRight, h = kHeight - kTop - kBottom;
    auto px = [&](double x) { return kLeft + (x - ax.min) / (ax.max - ax.min) * w; };
    // SVG's y grows downwards, hence the 1 - ratio: the axis minimum lands at 64 + 214 = 278 and
    // the maximum at 64.
    auto py = [&](double y) { return kTop + (1 - (y - ay.min) / (ay.max - ay.min)) * h; };

    pugi::xml_node svg = Child(parent, "svg",
                               {{"xmlns", "http://www.w3.org/2000/svg"},
                                {"viewBox", "0 0 " + Fixed(kWidth, 0) + " " + Fixed(kHeight, 0)},
                                {"width", Fixed(kWidth, 0)},
                                {"height", Fixed(kHeight, 0)},
                                {"font-family", "DejaVu Sans, Verdana, sans-serif"},
                                {"font-size", "12"},
                                {"role", "img"}});
    Child(svg, "title", {}, plot.title);
    Child(svg, "rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "#ffffff"}});
    Child(svg, "text",
          {{"x", Fixed(kLeft, 0)},
           {"y", "22"},
           {"font-size", "16"},
           {"font-weight", "bold"},
           {"fill", "#222222"}},
          plot.title);

    // Legend under the title, one swatch per series.
    double lx = kLeft;
    for (const Series& s : plot.series) {
        Child(svg, "line",
              {{"x1", Fixed(lx, 1)},
               {"y1", "40"},
               {"x2", Fixed(lx + 22, 1)},
               {"y2", "40"},
               {"stroke", s.colour},
               {"stroke-width", "3"},
               {"stroke-dasharray", s.dashed ? "6 4" : "none"}});
        Child(svg, "text", {{"x", Fixed(lx + 28, 1)}, {"y", "44"}, {"fill", "#333333"}}, s.name);
        // The text width is only estimated, at 7.2 units per character. "Speed" takes 40 + 36 = 76
        // units, so the next entry starts at 146.
        lx += 40 + 7.2 * static_cast<double>(s.name.size());
    }

    // Grid and tick labels; the frame on top of the grid.
    for (int i = 0;; ++i) {
        // Each tick is computed from its index and not by adding steps, so rounding errors do not
        // pile up along the axis. The tolerance in the next line keeps the last tick when it lands
        // a hair past the end.
        const double v = ax.min + i * ax.step;
        if (v > ax.max + ax.step * 1e-6) break;
        const std::string x = Fixed(px(v), 1);
        Child(svg, "line",
              {{"x1", x},
               {"y1", Fixed(kTop, 1)},
               {"x2", x},
               {"y2", Fixed(kTop + h, 1)},
               {"stroke", "#e4e4e4"}});
        Child(svg, "text",
              {{"x", x},
               {"y", Fixed(kTop + h + 16, 1)},
               {"text-anchor", "middle"},
               {"fill", "#555555"}},
              TickText(v, ax.step));
    }
    for (int i = 0;; ++i) {
        const double v = ay.min + i * ay.step;
        if (v > ay.max + ay.step * 1e-6) break;
        const std::string y = Fixed(py(v), 1);
        Child(svg, "line",
              {{"x1", Fixed(kLeft, 1)},
               {"y1", y},
               {"x2", Fixed(kLeft + w, 1)},
               {"y2", y},
               {"stroke", "#e4e4e4"}});
        // The text's y is its baseline, so 4 units more bring the digits level with their grid
        // line.
        Child(svg, "text",
              {{"x", Fixed(kLeft - 6, 1)},
               {"y", Fixed(py(v) + 4, 1)},
               {"text-anchor", "end"},
               {"fill", "#555555"}},
              TickText(v, ay.step));
    }
    Child(svg, "rect",
          {{"x", Fixed(kLeft, 1)},
           {"y", Fixed(kTop, 1)},
           {"width", Fixed(w, 1)},
           {"height", Fixed(h, 1)},
           {"fill", "none"},
           {"stroke", "#888888"}});
    Child(svg, "text",
          {{"x", Fixed(kLeft + w / 2, 1)},
           {"y", Fixed(kHeight - 10, 1)},
           {"text-anchor", "middle"},
           {"fill", "#333333"}},
          plot.xLabel);
    // Used both as the label's position and as the centre of its rotation. The two must agree, or
    // the turn would swing the label away from the axis.
    const std::string ly = Fixed(kTop + h / 2, 1);
    Child(svg, "text",
          {{"x", "18"},
           {"y", ly},
           {"text-anchor", "middle"},
           {"fill", "#333333"},
           {"transform", "rotate(-90 18 " + ly + ")"}},
          plot.yLabel);

    for (const Series& s : plot.series) {
        std::ostringstream pts;
        std::optional<std::pair<double, double>> last;
        auto put = [&](double x, double y) {
            // tellp is above 0 once something has been written, so the separating space goes
            // between points and not before the first. The nudge is subtracted because up means a
            // smaller y.
            pts << (pts.tellp() > 0 ? " " : "") << Fixed(px(x), 1) << ","
                << Fixed(py(y) - s.nudge, 1);
        };
        for (const auto& [x, y] : s.points) {
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            // Carries the old value across to the new x before the jump. Points (0, 1) and (2, 3)
            // are drawn as (0, 1), (2, 1), (2, 3), without a slope that would suggest values in
            // between.
            if (s.steps && last) put(x, last->second);
            put(x, y);
            last = {x, y};
        }
        Child(svg, "polyline",
              {{"data-series", s.name},
               {"points", pts.str()},
               {"fill", "none"},
               {"stroke", s.colour},
               {"stroke-width", "2"},
               {"stroke-linejoin", "round"},
               {"stroke-dasharray", s.dashed ? "6 4" : "none"}});
        if (!s.markers) continue;
        // The circles come after the line so that they lie on top, and repeat its filter and nudge
        // to sit exactly on it.
        for (const auto& [x, y] : s.points) {
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            Child(svg, "circle",
                  {{"cx", Fixed(px(x), 1)},
                   {"cy", Fixed(py(y) - s.nudge, 1)},
                   {"r", "3"},
                   {"fill", s.colour}});
        }
    }
    if (!plot.note.empty())
        Child(svg, "text",
              {{"x", Fixed(kLeft + w / 2, 1)},
               {"y", Fixed(kTop + h / 2, 1)},
               {"text-anchor", "middle"},
               {"fill", "#7a4b00"},
               {"font-size", "13"}},
              plot.note);
}

// ---- What the page shows -----------------------------------------------------------------------

struct Upgrade {
    const char* name;
    const char* colour;
    // A pointer to the member, so one loop can read whichever level an entry stands for.
    int EconomySample::*level;
};
// The order matters beyond the legend: the plots derive each line's nudge from the index, and the
// table its columns.
constexpr std::array<Upgrade, 3> kUpgrades{{{"Speed", "#1f77b4", &EconomySample::speed},
                                            {"Capacity", "#2ca02c", &EconomySample::capacity},
                                            {"Comfort", "#9467bd", &EconomySample::comfort}}};

// The run seconds of the first sample at or above each level, 1 to kTopLevel (none: not reached).
std::array<std::optional<double>, kTopLevel + 1> LevelTimes(const std::vector<EconomySample>& s,
                                                            int EconomySample::*level) {
    // Indexed by the level itself, so entry 0 stays empty. A jump from 1 to 3 between two samples
    // gives levels 2 and 3 the same time, and a later drop removes nothing. The times are as
    // coarse as the sampling. The min keeps a level above kTopLevel from running past the array.
    std::array<std::optional<double>, kTopLevel + 1> at{};
    for (const EconomySample& sample : s)
        for (int l = 1; l <= std::min(sample.*level, kTopLevel); ++l)
            if (!at[l]) at[l] = sample.seconds;
    return at;
}

bool AnyUpgrade(const std::vector<EconomySample>& samples) {
    for (const EconomySample& s : samples)
        for (const Upgrade& u : kUpgrades)
            if (s.*u.level > 1) return true;
    return false;
}

// Builds the six plots in the order the page shows them. Lines sampled over time rely on `samples`
// being in time order, as TakeSample appends them.
std::vector<Plot> Plots(const std::vector<EconomySample>& samples,
                        const std::vector<EconomyDelivery>& deliveries) {
    const std::string runTime = "Run time (min)";
    const double total = samples.empty() ? 0 : samples.back().seconds;
    const bool upgraded = AnyUpgrade(samples);
    const std::string noSamples = samples.empty() ? "No samples were taken" : "";
    std::vector<Plot> plots;

    Plot coins{"Coins over time", runTime, "Coins (G)"};
    Series balance{"Coins", "#c98a00"};
    balance.steps = true;
    for (const EconomySample& s : samples) balance.points.emplace_back(s.seconds / 60, s.coins);
    coins.series.push_back(std::move(balance));
    coins.xMin = 0;
    coins.yMin = 0;
    coins.note = noSamples;
    plots.push_back(std::move(coins));

    Plot rating{"Star rating over time", runTime, "Rating (stars)"};
    Series stars{"Rating", "#d62728"};
    stars.steps = true;
    for (const EconomySample& s : samples) stars.points.emplace_back(s.seconds / 60, s.rating);
    rating.series.push_back(std::move(stars));
    rating.xMin = 0;
    rating.yMin = 0;
    // The scale is fixed from 0 to 5, so a small change in rating is not stretched over the whole
    // height.
    rating.yMax = 5;
    rating.note = noSamples;
    plots.push_back(std::move(rating));

    Plot levels{"Upgrade levels over time", runTime, "Level"};
    for (std::size_t i = 0; i < kUpgrades.size(); ++i) {
        Series level{kUpgrades[i].name, kUpgrades[i].colour};
        level.steps = true;
        // Gives 3, 0 and -3 units for the three upgrades, so lines at the same level run side by
        // side and do not cover each other.
        level.nudge = 3.0 * (1.0 - static_cast<double>(i));
        for (const EconomySample& s : samples)
            level.points.emplace_back(s.seconds / 60, s.*kUpgrades[i].level);
        levels.series.push_back(std::move(level));
    }
    levels.xMin = 0;
    levels.yMin = 0;
    levels.yMax = kTopLevel;
    levels.wholeY = true;
    // Missing samples take precedence, because without them nothing can be said about upgrades.
    levels.note = !noSamples.empty() ? noSamples
                  : upgraded         ? ""
                                     : "No upgrade was bought: every level stayed at 1";
    plots.push_back(std::move(levels));

    // The rate over a trailing window, from the delivery count the samples carry.
    const double window = std::min(kRateWindow, total / 2);
    Plot rate{"Deliveries per hour", runTime, "Deliveries per hour"};
    Series trailing{"Last " + Fixed(window / 60, 1) + " min", "#2ca02c"};
    // Index of the sample that opens the window. It only moves forward, since the samples are in
    // time order, so the whole pass takes linear time.
    std::size_t from = 0;
    for (const EconomySample& s : samples) {
        // No rate is given until a full window lies behind the sample, as a few early deliveries
        // would show as a wild peak. A window of 0 means that the run has no length.
        if (window <= 0 || s.seconds + kSameMoment < window) continue;
        // Moves to the last sample at or before the window's start. With samples every 10 seconds
        // and a window of 300, the sample at 400 is compared with the one at 100.
        while (from + 1 < samples.size() && samples[from + 1].seconds <= s.seconds - window + 1e-6)
            ++from;
        const double span = s.seconds - samples[from].seconds;
        // Divides by the time really between the two samples, which may be longer than the window.
        // Four deliveries in 300 seconds give 4 / 300 * 3600 = 48 per hour.
        if (span > 0)
            trailing.points.emplace_back(s.seconds / 60,
                                         (s.deliveries - samples[from].deliveries) / span * 3600);
    }
    rate.series.push_back(std::move(trailing));
    Series average{"Run average", "#777777"};
    average.dashed = true;
    if (total > 0) {
        const double perHour = samples.back().deliveries / total * 3600;
        // Two points are enough for a level line across the whole run.
        average.points = {{0, perHour}, {total / 60, perHour}};
    }
    rate.series.push_back(std::move(average));
    rate.xMin = 0;
    rate.yMin = 0;
    rate.note = !noSamples.empty() ? noSamples : deliveries.empty() ? "No group was delivered" : "";
    plots.push_back(std::move(rate));

    Plot pay{"Fare and tip per delivery", "Run time at delivery (min)", "Coins per delivery (G)"};
    Series fare{"Fare", "#1f77b4"}, tip{"Tip", "#ff7f0e"};
    // With more than 400 deliveries the dots would run into each other, so only the lines are
    // drawn.
    fare.markers = tip.markers = deliveries.size() <= 400;
    for (const EconomyDelivery& d : deliveries) {
        fare.points.emplace_back(d.seconds / 60, d.fare);
        tip.points.emplace_back(d.seconds / 60, d.tip);
    }
    pay.series.push_back(std::move(fare));
    pay.series.push_back(std::move(tip));
    pay.xMin = 0;
    // Spans the whole run and not just the time up to the last delivery. The minimum of one second
    // keeps the range above zero for a run without length.
    pay.xMax = std::max(total, 1.0) / 60;
    pay.yMin = 0;
    pay.note = deliveries.empty() ? "No group was delivered" : "";
    plots.push_back(std::move(pay));

    Plot reach{"Time to reach each upgrade level", "Level", runTime};
    for (std::size_t i = 0; i < kUpgrades.size(); ++i) {
        Series s{kUpgrades[i].name, kUpgrades[i].colour};
        s.markers = true;
        s.nudge = 3.0 * (1.0 - static_cast<double>(i));
        const auto at = LevelTimes(samples, kUpgrades[i].level);
        // Levels that were not reached have no point, so a line ends at the highest level its
        // upgrade got to.
        for (int l = 1; l <= kTopLevel; ++l)
            if (at[l]) s.points.emplace_back(l, *at[l] / 60);
        reach.series.push_back(std::move(s));
    }
    reach.xMin = 1;
    reach.xMax = kTopLevel;
    reach.wholeX = true;
    reach.yMin = 0;
    reach.note = !noSamples.empty() ? noSamples
                 : upgraded         ? ""
                                    : "No upgrade was bought: every level stayed at 1";
    plots.push_back(std::move(reach));
    return plots;
}

// Keep &, < and > out of these rules: pugixml escapes them in text, and a browser reading the page
// as HTML does not undo that inside a style element. The 600px column matches kWidth.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Verdana, sans-serif; color: #222; margin: 24px; background: #f6f6f2; }
h1 { margin: 0 0 4px 0; font-size: 24px; }
h2 { font-size: 17px; margin: 24px 0 8px 0; }
p.lead { margin: 0 0 16px 0; color: #555; }
table { border-collapse: collapse; background: #fff; }
td, th { border: 1px solid #ddd; padding: 4px 10px; text-align: left; }
th { background: #eeeeea; }
td.num { text-align: right; }
div.plots { display: grid; grid-template-columns: repeat(auto-fill, minmax(600px, 1fr)); gap: 16px; margin-top: 16px; }
div.plots svg { border: 1px solid #ddd; max-width: 100%; height: auto; }
)";

void Row(pugi::xml_node table, const std::string& what, const std::string& value) {
    pugi::xml_node tr = Child(table, "tr", {});
    Child(tr, "th", {}, what);
    Child(tr, "td", {}, value);
}

}  // namespace

// ---- The component -----------------------------------------------------------------------------

void EconomyReport::Start() {
    city_ = gameObject().GetComponent<CityHandle>();
    // Without a city the report stays empty, as LateUpdate finds no drone data either. Without
    // only the passengers, samples are still taken but no deliveries are recorded.
    if (!city_ || !city_->passengers) return;
    city_->passengers->OnPassengerDelivered.Subscribe(
        [self = platform::Ref<EconomyReport>(this)](const void*,
                                                    const Dron::PassengerDeliveredArgs& e) {
            // The handler is not unsubscribed here, so it tests its Ref at each event before using
            // the report.
            if (self) self->OnDelivered(e);
        });
}

// Seconds since the first frame with drone data, and 0 before that.
double EconomyReport::Now() const {
    return started_ ? platform::Time::realtimeSinceStartupAsDouble() - origin_ : 0;
}

void EconomyReport::LateUpdate() {
    if (!started_) {
        // The clock waits for the drone's data, so time spent before it exists does not count as
        // part of the run. With next_ at 0, the first sample is taken in this same frame.
        if (!DroneData(city_.get())) return;
        started_ = true;
        origin_ = platform::Time::realtimeSinceStartupAsDouble();
        next_ = 0;
    }
    // An interval of 0 or less would keep the loop at the end of this method from ever finishing,
    // so 10 seconds replace it.
    const double step = Interval > 0 ? Interval : 10;
    if (Now() + kSameMoment < next_) return;
    // At most one sample is taken per frame. If a sample was due at 10 and a long frame ends at
    // 34, a single one is stored at 34 and the next is due at 40.
    TakeSample();
    // Keep the samples on the grid of whole intervals, even after a long frame.
    while (next_ <= Now() + kSameMoment) next_ += step;
}

bool EconomyReport::TakeSample() {
    DronData::DronData* data = DroneData(city_.get());
    if (!data || !started_) return false;
    const double now = Now();
    // A second call at the same moment adds nothing but still reports success, so Html can ask for
    // a closing sample right after LateUpdate took one.
    if (!samples_.empty() && now - samples_.back().seconds < kSameMoment) return true;
    EconomySample s;
    s.seconds = now;
    s.coins = data->stats.Coins();
    s.rating = data->stats.starRating;
    // jetMaxVelocity is read as the speed level and plotted on the same 1 to kTopLevel scale as
    // the other two.
    s.speed = data->physics.jetMaxVelocity;
    s.capacity = data->stats.capacity;
    s.comfort = data->stats.comfort;
    // The running count is stored with the sample so that the rate plot can subtract two samples
    // and need not search the deliveries.
    s.deliveries = static_cast<int>(deliveries_.size());
    samples_.push_back(s);
    return true;
}

void EconomyReport::OnDelivered(const Dron::PassengerDeliveredArgs& e) {
    DronData::DronData* data = DroneData(city_.get());
    EconomyDelivery d;
    // A delivery before the clock has started is recorded at second 0.
    d.seconds = Now();
    // An event without a passenger still counts as a delivery, with a fare of 0.
    d.fare = e.passenger ? e.passenger->TransitPayment() : 0;
    // The finish panel adds the tip at the comfort level of the arrival, as here.
    d.tip = Dron::FinishPanel::Tip(data ? data->stats.comfort : 1, d.fare);
    deliveries_.push_back(d);
}

// Not const, because it may add a sample. Before the clock has started there are none, and the
// page is still built, with notes in place of lines.
std::string EconomyReport::Html() {
    // Brings the record up to the moment of the call; otherwise the end of the run since the last
    // regular sample would be missing from totals and plots.
    TakeSample();
    const double total = samples_.empty() ? 0 : samples_.back().seconds;

    pugi::xml_document doc;
    doc.append_child(pugi::node_doctype).set_value("html");
    pugi::xml_node html =
        Child(doc, "html", {{"xmlns", "http://www.w3.org/1999/xhtml"}, {"lang", "en"}});
    pugi::xml_node head = Child(html, "head", {});
    // Must agree with the encoding passed to save below.
    Child(head, "meta", {{"charset", "utf-8"}});
    Child(head, "title", {}, "Skyfare economy report");
    Child(head, "style", {}, kStyle);
    pugi::xml_node body = Child(html, "body", {});
    Child(body, "h1", {}, "Economy report");
    Child(body, "p", {{"class", "lead"}},
          "A run of " + Minutes(total) + ", sampled every " + Fixed(Interval, 1) + " s (" +
              std::to_string(samples_.size()) + " samples, " + std::to_string(deliveries_.size()) +
              " deliveries).");

    pugi::xml_node summary = Child(body, "table", {{"class", "summary"}});
    if (!samples_.empty()) {
        const EconomySample &first = samples_.front(), &last = samples_.back();
        // Only a gain needs its sign added, since a negative difference brings its own: 100 to 250
        // reads "+150 G".
        Row(summary, "Coins",
            std::to_string(first.coins) + " at the start, " + std::to_string(last.coins) +
                " at the end (" + (last.coins >= first.coins ? "+" : "") +
                std::to_string(last.coins - first.coins) + " G)");
        Row(summary, "Rating",
            Fixed(first.rating, 2) + " at the start, " + Fixed(last.rating, 2) + " at the end");
        Row(summary, "Levels at the end",
            "speed " + std::to_string(last.speed) + ", capacity " + std::to_string(last.capacity) +
                ", comfort " + std::to_string(last.comfort));
    }
    const double perHour = total > 0 ? static_cast<double>(deliveries_.size()) / total * 3600 : 0;
    Row(summary, "Deliveries",
        std::to_string(deliveries_.size()) + " (" + Fixed(perHour, 1) + " per hour)");
    // The averages divide by the number of deliveries, so they appear only if there is one.
    if (!deliveries_.empty()) {
        double fares = 0, tips = 0;
        for (const EconomyDelivery& d : deliveries_) {
            fares += d.fare;
            tips += d.tip;
        }
        const double n = static_cast<double>(deliveries_.size());
        Row(summary, "Last delivery", "at " + Minutes(deliveries_.back().seconds));
        Row(summary, "Per delivery",
            "fare " + Fixed(fares / n, 1) + " G, tip " + Fixed(tips / n, 1) + " G on average");
    }

    pugi::xml_node grid = Child(body, "div", {{"class", "plots"}});
    for (const Plot& plot : Plots(samples_, deliveries_)) DrawPlot(grid, plot);

    Child(body, "h2", {}, "Run time to reach each level");
    pugi::xml_node levels = Child(body, "table", {{"class", "levels"}});
    pugi::xml_node header = Child(levels, "tr", {});
    Child(header, "th", {}, "Level");
    // The times are worked out per upgrade but the table is written row by row per level, so all
    // are collected before the first row.
    std::array<std::array<std::optional<double>, kTopLevel + 1>, kUpgrades.size()> at{};
    for (std::size_t i = 0; i < kUpgrades.size(); ++i) {
        Child(header, "th", {}, kUpgrades[i].name);
        at[i] = LevelTimes(samples_, kUpgrades[i].level);
    }
    for (int l = 1; l <= kTopLevel; ++l) {
        pugi::xml_node tr = Child(levels, "tr", {});
        Child(tr, "td", {{"class", "num"}}, std::to_string(l));
        for (std::size_t i = 0; i < kUpgrades.size(); ++i)
            Child(tr, "td", {{"class", "num"}}, at[i][l] ? Minutes(*at[i][l]) : "not reached");
    }

    std::ostringstream out;
    // The XML declaration is suppressed so that the doctype comes first, as an HTML page needs.
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// Returns an empty string on success and otherwise a message for the user.
std::string EconomyReport::WriteHtml(const std::string& path) {
    const std::string page = Html();
    // Replaces an existing file. Binary mode keeps the line ends the same on every platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot write the economy report to " + path + ": " + std::strerror(errno);
    file << page;
    // Closing flushes what is still buffered, so a failure such as a full disk may show only now.
    // The stream has to be tested after this and not right after the write.
    file.close();
    if (!file) return "the economy report " + path + " was not written whole";
    return "";
}

}  // namespace content
