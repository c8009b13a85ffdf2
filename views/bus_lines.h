#pragma once

#include "views/chart_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// The names the exported files give the lines of the bus, as logic analysers
// and waveform viewers show them. The select line is active low: the _n says
// so wherever a file names it, since a viewer shows no overbar.
namespace wire {
inline constexpr std::string_view sclk = "SCLK";
inline constexpr std::string_view mosi = "MOSI";
inline constexpr std::string_view miso = "MISO";
inline constexpr std::string_view slave_select = "SS_n";
inline constexpr std::string_view data = "DATA"; // the one data line of a packet chart
} // namespace wire

// A series of a chart that is a line of the bus (a series with a wire name),
// with its lane. Markers (sampling, bit changes) are never bus lines.
struct BusLine {
    std::string wire;
    int series = 0;
    int lane = 0;
    friend bool operator==(const BusLine&, const BusLine&) = default;
};

// The bus lines of a chart in the order SCLK, MOSI, MISO, SS_n, DATA, then
// any other wire, each in its series order.
std::vector<BusLine> bus_lines(const ChartModel& chart);

// The bus lines of a chart as levels over time. A point's level holds over
// the interval that ends at its x (the stair rule), so a line takes it from
// the previous point's x on. Times that round to the same tick are one
// instant: a clock edge summed from half bit times and a data change at a
// multiple of the bit time fall together even where the doubles differ in
// their last digit.
struct BusTimeline {
    // The levels of every line from one instant on, one character per line
    // in the order of `lines`: '0', '1', or 'x' for a line without points.
    struct Change {
        long long tick = 0; // ticks since `start`
        double x = 0;       // the chart's time of the instant (the earliest x that rounds to it)
        std::string levels;
    };
    std::vector<BusLine> lines;
    double start = 0; // the chart's time of the first point of any line
    double end = 0;   // and of the last
    long long end_tick = 0;
    // The first change is at tick 0 and gives every line's level (a line
    // whose points begin later holds its first level from the start); each
    // later one is an instant where at least one level changes. Empty when no
    // line has a point.
    std::vector<Change> changes;
};

BusTimeline bus_timeline(const ChartModel& chart, double ticks_per_unit);

// The levels of the timeline at a tick: those of the last change at or
// before it, of the first change before the start, all 'x' without changes.
std::string levels_at(const BusTimeline& timeline, long long tick);

} // namespace tavrin
