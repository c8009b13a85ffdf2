/*
 * Writes a chart's bus lines as a value change dump. bus_timeline supplies the wires, whole
 * picosecond ticks and a level string per change. The header declares one wire per line. The
 * initial dump gives the levels at tick 0, and each later time lists only the wires whose level
 * character differs from the previous levels.
 */
#include "views/vcd_export.h"

namespace tavrin {

namespace {

// Identifier codes of the dump: printable characters from '!', leaving out
// '#' and '$', which start a time and a keyword.
std::string vcd_identifier(std::size_t index)
{
    // Index 0 gives '!', index 1 '"', and index 2 '%', since each step skips '#' and '$'.
    char c = '!';
    for (std::size_t i = 0; i < index; ++i)
        do
            ++c;
        while (c == '#' || c == '$');
    return std::string(1, c);
}

} // namespace

std::string chart_vcd(const ChartModel& chart, double picoseconds_per_unit)
{
    const BusTimeline timeline = bus_timeline(chart, picoseconds_per_unit);
    const std::vector<BusLine>& lines = timeline.lines;

    std::string s = "$version ZEPRA TAVRIN-SPI $end\n";
    s += "$comment " + chart.name + " $end\n";
    s += "$timescale 1 ps $end\n";
    s += "$scope module spi $end\n";
    for (std::size_t w = 0; w < lines.size(); ++w)
        s += "$var wire 1 " + vcd_identifier(w) + " " + lines[w].wire + " $end\n";
    s += "$upscope $end\n";
    s += "$enddefinitions $end\n";

    // Holds the last written level of each wire, indexed like lines, so that unchanged wires are
    // not repeated.
    std::string value = levels_at(timeline, 0);
    s += "#0\n$dumpvars\n";
    for (std::size_t w = 0; w < lines.size(); ++w)
        s += std::string(1, value[w]) + vcd_identifier(w) + "\n";
    s += "$end\n";

    long long last_time = 0;
    for (const BusTimeline::Change& change : timeline.changes) {
        // Changes at tick 0 are already covered by $dumpvars.
        if (change.tick == 0)
            continue;
        s += "#" + std::to_string(change.tick) + "\n";
        for (std::size_t w = 0; w < lines.size(); ++w)
            if (value[w] != change.levels[w])
                s += std::string(1, change.levels[w]) + vcd_identifier(w) + "\n";
        value = change.levels;
        last_time = change.tick;
    }
    // The last stretch of every trace lasts up to the last point.
    if (!timeline.changes.empty() && timeline.end_tick > last_time)
        s += "#" + std::to_string(timeline.end_tick) + "\n";
    return s;
}

} // namespace tavrin
