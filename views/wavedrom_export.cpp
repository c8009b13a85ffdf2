/*
 * Builds a WaveJSON document for WaveDrom. Time is cut into columns of half a bit time, and
 * bus_timeline is scaled so that one column spans ticks_per_column ticks. Each wire's wave samples
 * the levels in the middle of every column and writes '.' where a level repeats. A "bit" row above
 * the wires marks the bit cells, and the head and foot carry the title and the size of a column.
 */
#include "views/wavedrom_export.h"

#include "views/bus_lines.h"
#include "views/json_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavrin {

namespace {

// Ticks of the timeline per column; the middle of column i is at tick
// (i + ½) × this, well clear of the instants at the column's edges.
constexpr long long ticks_per_column = 1000;

std::string signal(std::string_view name, const std::string& wave)
{
    return "{\"name\": " + json_string(name) + ", \"wave\": " + json_string(wave) + "}";
}

// The bit cells as a bus row: "=" where a cell begins, "." while it lasts,
// "x" (no data) around them.
std::string bit_row(const ChartModel& chart, double start, double column, long long columns)
{
    std::string cells(static_cast<std::size_t>(columns), 'x');
    std::string names;
    const std::vector<BitCell> bits = bit_cells(chart);
    for (std::size_t j = 0; j < bits.size(); ++j) {
        // Cell edges are rounded to whole columns and clamped to [0, columns]. A cell that rounds
        // to no width is skipped, together with its name.
        const long long from = std::clamp(std::llround((bits[j].from - start) / column), 0LL, columns);
        const long long to = std::clamp(std::llround((bits[j].to - start) / column), 0LL, columns);
        if (from >= to)
            continue;
        cells[static_cast<std::size_t>(from)] = '=';
        for (long long c = from + 1; c < to; ++c)
            cells[static_cast<std::size_t>(c)] = '-';
        names += (names.empty() ? "" : ", ") + json_string("D" + std::to_string(bits.size() - 1 - j));
    }
    std::string wave;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        // Columns inside a cell become '.', and so does an 'x' after a no-data column, so a gap
        // reads as one x. An 'x' right after a cell is kept, to end the cell. For example,
        // "xx=--=-xx" becomes "x.=..=.x.".
        if (cells[c] == '-' || (cells[c] == 'x' && c > 0 && cells[c - 1] != '=' && cells[c - 1] != '-'))
            wave += '.';
        else
            wave += cells[c];
    }
    return "{\"name\": \"bit\", \"wave\": " + json_string(wave) + ", \"data\": [" + names + "]}";
}

std::string readable(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

} // namespace

std::string chart_wavedrom(const ChartModel& chart, double bit_time)
{
    const double column = bit_time / 2;
    // This gives 1000 / column ticks per chart unit, so column c spans ticks c × 1000 to (c + 1) ×
    // 1000.
    const BusTimeline timeline = bus_timeline(chart, ticks_per_column / column);
    // A zero, negative or non-finite bit time, or a timeline without changes, gives zero columns
    // and so empty waves.
    const bool usable = column > 0 && std::isfinite(column) && !timeline.changes.empty();
    const long long columns =
        usable ? std::max(0LL, std::llround((timeline.end - timeline.start) / column)) : 0;

    std::vector<std::string> rows = {bit_row(chart, timeline.start, column, columns)};
    // The chart's order, top lane first, as the timing diagram of the window reads.
    for (std::size_t i = 0; i < chart.series.size(); ++i)
        for (std::size_t w = 0; w < timeline.lines.size(); ++w) {
            if (timeline.lines[w].series != static_cast<int>(i))
                continue;
            std::string wave;
            // '\0' never equals a level, so the first column always writes its level.
            char previous = '\0';
            for (long long c = 0; c < columns; ++c) {
                const char level = levels_at(timeline, c * ticks_per_column + ticks_per_column / 2)[w];
                wave += level == previous ? '.' : level;
                previous = level;
            }
            rows.push_back(signal(timeline.lines[w].wire, wave));
        }

    const std::string foot = chart.time_axis_style == TimeAxisStyle::microseconds
                                 ? "Egy oszlop: fél bitidő, " + readable(column) + " µs"
                                 : "Egy oszlop: fél bitcella";
    std::string s = "{\"signal\": [\n";
    for (std::size_t r = 0; r < rows.size(); ++r)
        s += "  " + rows[r] + (r + 1 < rows.size() ? ",\n" : "\n");
    s += "],\n";
    s += "\"head\": {\"text\": " + json_string(chart_title(chart)) + "},\n";
    s += "\"foot\": {\"text\": " + json_string(foot) + "},\n";
    s += "\"config\": {\"hscale\": 1}}\n";
    return s;
}

} // namespace tavrin
