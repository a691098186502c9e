/*
 * Reads a city plan from text and answers questions about its cells, heights and routes. Load
 * fetches the file and hands it to Parse, which takes setting lines until "map", then one row per
 * line, and last makes the checks that need the whole file; a fault ends in a LayoutError, so no
 * half-built city is returned. The queries only read the result: At is the bounds-checked access
 * beneath the building tests, CellCenter and CellAt convert between cells and a world centred on
 * the origin, and FindPath searches the open cells.
 */
#include "content/CityLayout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <queue>
#include <sstream>

#include "platform/base/Text.h"
#include "platform/files/BoundedFile.h"

namespace content {

namespace {

// The longest fault description, quoted text included.
constexpr std::size_t kMessageBytes = 160;

// `what` quotes the file's text, which goes to a terminal: kept short and without control bytes.
[[noreturn]] void Fail(const std::string& name, int line, int col, const std::string& what) {
    // Lines and columns count from 1, as in "city.txt:3:6: ...". This never returns, so the code
    // after a failed check may assume that the check passed.
    throw LayoutError(name + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " +
                      platform::Excerpt(what, kMessageBytes));
}

std::string Trim(const std::string& s) {
    // The carriage return counts as blank, so files with Windows line ends read like the others.
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Settings are metres; the ranges keep every cell index and world coordinate the city makes
// well inside what a float and an int hold.
struct Range {
    // Both ends are allowed values.
    float min, max;
};
constexpr Range kCellRange{1, 100}, kStoreyRange{1, 20}, kBaseRange{0, 100}, kCeilingRange{2, 500},
    kStartRange{0, 500};
// Cells across and rows down, at most.
constexpr int kMaxCells = 512;
// The largest layout read: a full map with its comments takes well under a megabyte.
constexpr std::size_t kMaxLayoutBytes = 4 * 1024 * 1024;

// A stream prints 100 as "100" and 0.5 as "0.5", where std::to_string would add trailing zeros to
// the message.
std::string Text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

float Number(const std::string& key, const std::string& word, const Range& range,
             const std::string& name, int line, int col) {
    float v = 0;
    try {
        std::size_t used = 0;
        v = std::stof(word, &used);
        // stof stops at the first character it can't use, so "12m" gives 12 with 2 of 3 characters
        // used and is refused here. It also accepts "inf" and "nan", hence the finite test.
        if (used != word.size() || !std::isfinite(v)) throw std::invalid_argument(word);
    } catch (const std::exception&) {
        Fail(name, line, col,
             std::string(range.min > 0 ? "expected a positive number" : "expected a number") +
                 ", found \"" + word + "\"");
    }
    // Tested after the try block, so a number that is merely out of range keeps its own message.
    if (v < range.min || v > range.max)
        Fail(name, line, col,
             "\"" + key + "\" must be from " + Text(range.min) + " to " + Text(range.max) +
                 " m, found \"" + word + "\"");
    return v;
}

}  // namespace

CityLayout CityLayout::Load(const std::string& path) {
    std::string error;
    const std::optional<std::string> text =
        platform::BoundedFile::Read(path, kMaxLayoutBytes, error);
    // A failed read has no line or column to point at, so this bypasses Fail.
    if (!text) throw LayoutError(path + ": cannot read the city layout: " + error);
    return Parse(*text, path);
}

CityLayout CityLayout::Parse(const std::string& text, const std::string& name) {
    CityLayout city;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    bool inMap = false;
    int mapStart = 0;
    int startLine = 0, startCol = 0;
    while (std::getline(in, raw)) {
        ++line;
        if (!inMap) {
            // Without a '#', find gives npos and substr keeps the whole line. Comments are cut
            // only here, before the map, because inside it '#' is a cell.
            const std::string s = Trim(raw.substr(0, raw.find('#')));
            if (s.empty()) continue;
            std::istringstream words(s);
            std::string key, value, extra;
            words >> key;
            // Columns refer to the raw line, not the trimmed one: in "  cell 12" the key is at
            // column 3 and the value at column 8.
            const int col = static_cast<int>(raw.find(key)) + 1;
            if (key == "map") {
                if (words >> extra) Fail(name, line, col, "nothing may follow \"map\"");
                inMap = true;
                mapStart = line + 1;
                continue;
            }
            if (!(words >> value)) Fail(name, line, col, "\"" + key + "\" needs a value");
            if (words >> extra) Fail(name, line, col, "\"" + key + "\" takes one value");
            const int vcol = static_cast<int>(raw.find(value, col)) + 1;
            // A setting given twice keeps its last value.
            if (key == "cell")
                city.cell_ = Number(key, value, kCellRange, name, line, vcol);
            else if (key == "storey")
                city.storey_ = Number(key, value, kStoreyRange, name, line, vcol);
            else if (key == "base")
                city.base_ = Number(key, value, kBaseRange, name, line, vcol);
            else if (key == "ceiling")
                city.ceiling_ = Number(key, value, kCeilingRange, name, line, vcol);
            else if (key == "start") {
                city.start_ = Number(key, value, kStartRange, name, line, vcol);
                // The position is kept because start can be compared with ceiling only after all
                // settings are read; they may come in either order.
                startLine = line;
                startCol = vcol;
            } else
                Fail(name, line, col, "unknown setting \"" + key + "\"");
            continue;
        }
        // The row is not trimmed, since dropping leading blanks would shift its cells; a space
        // beside cells is reported as unknown.
        std::string row = raw;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (Trim(row).empty()) continue;
        if (row.size() > static_cast<std::size_t>(kMaxCells))
            Fail(name, line, kMaxCells + 1,
                 "row is " + std::to_string(row.size()) + " cells wide, at most " +
                     std::to_string(kMaxCells) + " fit");
        if (city.rows_.size() == static_cast<std::size_t>(kMaxCells))
            Fail(name, line, 1, "the map has more than " + std::to_string(kMaxCells) + " rows");
        for (std::size_t i = 0; i < row.size(); ++i) {
            const char ch = row[i];
            const bool known =
                ch == '.' || ch == '#' || ch == 'P' || ch == 'D' || (ch >= '1' && ch <= '9');
            if (!known)
                Fail(name, line, static_cast<int>(i) + 1, std::string("unknown cell '") + ch + "'");
        }
        // Every row must match the first, whose length becomes width_ for indexing them all. The
        // column is the first missing or extra cell: against a first row of 10, a row of 8 reports
        // column 9 and a row of 12 column 11.
        if (!city.rows_.empty() && row.size() != city.rows_.front().size())
            Fail(name, line, static_cast<int>(std::min(row.size(), city.rows_.front().size())) + 1,
                 "row is " + std::to_string(row.size()) + " cells wide, the first row " +
                     std::to_string(city.rows_.front().size()));
        city.rows_.push_back(row);
    }
    if (!inMap) Fail(name, line + 1, 1, "no \"map\" section");
    // A drone that starts above its own ceiling could never climb and would sink at the first
    // touch of the altitude control: refuse the file instead.
    if (city.start_ >= city.ceiling_)
        Fail(name, startLine ? startLine : 1, startLine ? startCol : 1,
             "\"start\" (" + Text(city.start_) + " m) must be below \"ceiling\" (" +
                 Text(city.ceiling_) + " m)");
    // Must come before front() is read below.
    if (city.rows_.empty()) Fail(name, mapStart, 1, "the map is empty");
    city.height_ = static_cast<int>(city.rows_.size());
    city.width_ = static_cast<int>(city.rows_.front().size());
    bool haveStart = false;
    for (int r = 0; r < city.height_; ++r) {
        for (int c = 0; c < city.width_; ++c) {
            const char ch = city.rows_[r][c];
            if (ch == 'P') city.spawnPoints_.push_back({c, r});
            if (ch == 'D') {
                if (haveStart) Fail(name, mapStart + r, c + 1, "a second drone start 'D'");
                haveStart = true;
                city.droneStart_ = {c, r};
            }
        }
    }
    if (!haveStart) Fail(name, mapStart, 1, "the map has no drone start 'D'");
    if (city.spawnPoints_.size() < 2)
        Fail(name, mapStart, 1, "the map needs at least two spawn points 'P'");
    return city;
}

// Off the map this gives a zero character, which matches no cell kind, so callers need no bounds
// check of their own.
char CityLayout::At(const Cell& c) const {
    return Inside(c) ? rows_[c.row][c.col] : '\0';
}

bool CityLayout::IsBuilding(const Cell& c) const {
    const char ch = At(c);
    return ch >= '1' && ch <= '9';
}

float CityLayout::BuildingHeight(const Cell& c) const {
    const char ch = At(c);
    // With base 5 and storey 3, a '4' is 5 + 3 * 4 = 17 m high.
    if (ch >= '1' && ch <= '9') return base_ + storey_ * static_cast<float>(ch - '0');
    if (ch == '#') return 1.2f;
    return 0.0f;
}

platform::Vector3 CityLayout::CellCenter(const Cell& c) const {
    // Columns grow towards +x and rows towards -z. On a 4 by 4 map with 10 m cells, column 0 is
    // centred at x = (0.5 - 2) * 10 = -15 and row 0 at z = 15.
    const float x = (static_cast<float>(c.col) + 0.5f - static_cast<float>(width_) / 2) * cell_;
    const float z = (static_cast<float>(height_) / 2 - static_cast<float>(c.row) - 0.5f) * cell_;
    return {x, 0, z};
}

Cell CityLayout::CellAt(const platform::Vector3& p) const {
    // The inverse of CellCenter. Floor matters just outside the map: with those sizes x = -21
    // gives -0.1, so column -1, where a plain cast would give column 0. The result may lie off the
    // map.
    const int col = static_cast<int>(std::floor(p.x / cell_ + static_cast<float>(width_) / 2));
    const int row = static_cast<int>(std::floor(static_cast<float>(height_) / 2 - p.z / cell_));
    return {col, row};
}

platform::Vector2 CityLayout::HalfExtent() const {
    return {static_cast<float>(width_) * cell_ / 2, static_cast<float>(height_) * cell_ / 2};
}

// An A* search over the eight neighbours. The path includes both ends, is a single cell when they
// are equal, and is empty when either end is not open or no route joins them.
std::vector<Cell> CityLayout::FindPath(const Cell& from, const Cell& to) const {
    if (!IsOpen(from) || !IsOpen(to)) return {};
    const int n = width_ * height_;
    // Cells are numbered row by row: at width 4, column 3 of row 1 is 7, and 7 % 4 and 7 / 4 give
    // them back.
    auto index = [this](const Cell& c) { return c.row * width_ + c.col; };
    std::vector<float> cost(n, 1e30f);
    std::vector<int> previous(n, -1);
    using Item = std::pair<float, int>;
    // The greater comparison puts the smallest estimate on top; equal estimates go by cell number,
    // so the same query gives the same path.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    auto heuristic = [&](const Cell& c) {
        const float dx = static_cast<float>(std::abs(c.col - to.col)),
                    dy = static_cast<float>(std::abs(c.row - to.row));
        // The length of the route if nothing stood in the way: 5 across and 2 down give 5 + 0.83.
        // It doesn't exceed the real cost, so the search may stop once the goal is taken from the
        // queue.
        return std::max(dx, dy) + 0.41421356f * std::min(dx, dy);
    };
    cost[index(from)] = 0;
    open.push({heuristic(from), index(from)});
    while (!open.empty()) {
        const auto [f, i] = open.top();
        open.pop();
        const Cell c{i % width_, i / width_};
        if (c == to) break;
        // A cheaper way to a cell pushes a second entry and leaves the old one queued. The margin
        // absorbs rounding from adding and subtracting the estimate, which could otherwise discard
        // a current entry.
        if (f - heuristic(c) > cost[i] + 1e-4f) continue;  // a stale entry
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dr && !dc) continue;
                const Cell nb{c.col + dc, c.row + dr};
                // The neighbour may lie off the map, and its number is used as an index below, so
                // this test has to turn such cells away.
                if (!IsOpen(nb)) continue;
                // Diagonals only where both sides are open: the drone must not clip a corner.
                if (dr && dc && (!IsOpen({c.col + dc, c.row}) || !IsOpen({c.col, c.row + dr})))
                    continue;
                const float step = (dr && dc) ? 1.41421356f : 1.0f;
                const int j = index(nb);
                if (cost[i] + step < cost[j]) {
                    cost[j] = cost[i] + step;
                    previous[j] = i;
                    open.push({cost[j] + heuristic(nb), j});
                }
            }
        }
    }
    // No predecessor means the goal was not reached, except when it is the start, which never has
    // one.
    if (previous[index(to)] < 0 && !(from == to)) return {};
    std::vector<Cell> path;
    // Walks back from the goal until the start's -1, hence the reversal afterwards.
    for (int i = index(to); i >= 0; i = previous[i]) path.push_back({i % width_, i / width_});
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace content
