/*
 * Reads the wire series of a chart as a digital bus. bus_lines picks and orders the lines.
 * bus_timeline puts every point on an integer tick grid and records the levels only where some
 * line changes. levels_at looks up a tick in that record. Level strings have one character per
 * line, in bus_lines order: '0', '1', or 'x' for a line with no points.
 */
#include "views/bus_lines.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tavrin {

namespace {

// Wires in the order a dump lists them; a wire not named here comes last.
constexpr std::string_view wire_order[] = {wire::sclk, wire::mosi, wire::miso, wire::slave_select,
                                           wire::data};

// Gives the position in wire_order, or its length (5) for a wire not listed, so unlisted wires
// sort last.
int wire_rank(std::string_view name)
{
    return static_cast<int>(std::find(std::begin(wire_order), std::end(wire_order), name) -
                            std::begin(wire_order));
}

// What the lines are given at one instant; 0 where a line is given nothing.
struct Instant {
    double x = 0;
    std::string given;
};

} // namespace

std::vector<BusLine> bus_lines(const ChartModel& chart)
{
    std::vector<BusLine> lines;
    for (std::size_t i = 0; i < chart.series.size(); ++i)
        if (!chart.series[i].wire().empty())
            lines.push_back(
                {chart.series[i].wire(), static_cast<int>(i), series_lane(chart, static_cast<int>(i))});
    // The stable sort keeps chart order among lines of the same rank, such as unlisted wires.
    std::stable_sort(lines.begin(), lines.end(), [](const BusLine& a, const BusLine& b) {
        return wire_rank(a.wire) < wire_rank(b.wire);
    });
    return lines;
}

BusTimeline bus_timeline(const ChartModel& chart, double ticks_per_unit)
{
    BusTimeline t;
    t.lines = bus_lines(chart);
    const std::size_t n = t.lines.size();
    const auto points_of = [&](std::size_t w) -> const PointList& {
        return chart.series[static_cast<std::size_t>(t.lines[w].series)].points();
    };

    bool any = false;
    for (std::size_t w = 0; w < n; ++w) {
        const PointList& pts = points_of(w);
        if (pts.empty())
            continue;
        t.start = any ? std::min(t.start, pts.front().x) : pts.front().x;
        t.end = any ? std::max(t.end, pts.back().x) : pts.back().x;
        any = true;
    }
    // With no points on any line, changes stays empty, and levels_at reads that as all 'x'.
    if (!any)
        return t;
    // With ticks_per_unit 10, x = start + 0.26 falls on tick 3 (llround of 2.6).
    const auto tick_of = [&](double x) { return std::llround((x - t.start) * ticks_per_unit); };
    t.end_tick = tick_of(t.end);

    std::map<long long, Instant> instants;
    const auto give = [&](double x, std::size_t w, char level) {
        auto [at, added] = instants.try_emplace(tick_of(x), Instant{x, std::string(n, '\0')});
        // Points that round to the same tick share one Instant, which keeps the earliest x among
        // them.
        at->second.x = std::min(at->second.x, x);
        // Within one line the later point wins: only the last of several
        // levels given for one instant lasts beyond it.
        at->second.given[w] = level;
    };
    for (std::size_t w = 0; w < n; ++w) {
        const PointList& pts = points_of(w);
        const int lane = t.lines[w].lane;
        if (pts.empty())
            continue;
        give(pts.front().x, w, is_high(pts.front(), lane) ? '1' : '0');
        // Each point's level is given at the x of the point before it. Points at x 0, 5, 5, 10
        // with levels 0, 0, 1, 1 give '0' at 0 and '1' at 5, so the last x gives nothing.
        for (std::size_t i = 1; i < pts.size(); ++i)
            give(pts[i - 1].x, w, is_high(pts[i], lane) ? '1' : '0');
    }

    // A line whose trace begins after the first instant holds its first level from the start.
    std::string levels(n, 'x');
    for (const auto& [tick, instant] : instants)
        for (std::size_t w = 0; w < n; ++w)
            if (levels[w] == 'x' && instant.given[w] != '\0')
                levels[w] = instant.given[w];
    // The first change is always at tick 0 and holds each line's first level.
    t.changes.push_back({0, t.start, levels});
    for (const auto& [tick, instant] : instants) {
        for (std::size_t w = 0; w < n; ++w)
            if (instant.given[w] != '\0')
                levels[w] = instant.given[w];
        // Tick 0 is already the first change; later instants that change no level add no entry.
        if (tick > 0 && levels != t.changes.back().levels)
            t.changes.push_back({tick, instant.x, levels});
    }
    return t;
}

std::string levels_at(const BusTimeline& timeline, long long tick)
{
    if (timeline.changes.empty())
        return std::string(timeline.lines.size(), 'x');
    auto after = std::upper_bound(timeline.changes.begin(), timeline.changes.end(), tick,
                                  [](long long t, const BusTimeline::Change& c) { return t < c.tick; });
    // With changes at ticks 0, 7 and 12, tick 9 stops upper_bound at 12, so the levels of 7 apply.
    // A tick before the first change gets the first change's levels.
    return after == timeline.changes.begin() ? after->levels : std::prev(after)->levels;
}

} // namespace tavrin
