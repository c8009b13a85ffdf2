/*
 * Turns a chart's bus timeline into CSV text, with one column per bus line and one row per level
 * change.
 */
#include "views/csv_export.h"

#include "views/bus_lines.h"

#include <charconv>

namespace tavrin {

namespace {

std::string shortest(double value)
{
    char buffer[32];
    // to_chars without a format writes the shortest text that reads back as the same double, and
    // does not depend on the locale: 0.5 becomes "0.5".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string row(double microseconds, const std::string& levels)
{
    std::string s = shortest(microseconds);
    for (const char level : levels) {
        s += ',';
        // 'x' marks a line without points and leaves its cell empty: levels "1x0" give ",1,,0".
        if (level != 'x')
            s += level;
    }
    return s + "\n";
}

} // namespace

std::string chart_csv(const ChartModel& chart, double microseconds_per_unit)
{
    const BusTimeline timeline = bus_timeline(chart, 1e6 * microseconds_per_unit);
    std::string s = "time_us";
    for (const BusLine& line : timeline.lines)
        s += "," + line.wire;
    s += "\n";
    for (const BusTimeline::Change& change : timeline.changes)
        s += row(change.x * microseconds_per_unit, change.levels);
    // A closing row repeats the last levels at the end time, but only when the timeline ends after
    // the last change.
    if (!timeline.changes.empty() && timeline.end_tick > timeline.changes.back().tick)
        s += row(timeline.end * microseconds_per_unit, timeline.changes.back().levels);
    return s;
}

} // namespace tavrin
