#include "views/vcd_export.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace tavrin {

namespace {

// Wires in the order a dump lists them; a wire not named here comes last.
constexpr std::string_view wire_order[] = {"SCLK", "MOSI", "MISO", "SS", "DATA"};

int wire_rank(std::string_view wire)
{
    return static_cast<int>(std::find(std::begin(wire_order), std::end(wire_order), wire) -
                            std::begin(wire_order));
}

// Identifier codes of the dump: printable characters from '!', leaving out
// '#' and '$', which start a time and a keyword.
std::string vcd_identifier(std::size_t index)
{
    char c = '!';
    for (std::size_t i = 0; i < index; ++i)
        do
            ++c;
        while (c == '#' || c == '$');
    return std::string(1, c);
}

} // namespace

std::vector<BusLine> bus_lines(const ChartModel& chart)
{
    std::vector<BusLine> lines;
    for (std::size_t i = 0; i < chart.series.size(); ++i)
        if (!chart.series[i].wire().empty())
            lines.push_back(
                {chart.series[i].wire(), static_cast<int>(i), series_lane(chart, static_cast<int>(i))});
    std::stable_sort(lines.begin(), lines.end(), [](const BusLine& a, const BusLine& b) {
        return wire_rank(a.wire) < wire_rank(b.wire);
    });
    return lines;
}

std::string chart_vcd(const ChartModel& chart, double picoseconds_per_unit)
{
    const std::vector<BusLine> lines = bus_lines(chart);

    std::optional<double> origin;
    double end = 0;
    for (const BusLine& line : lines) {
        const PointList& pts = chart.series[static_cast<std::size_t>(line.series)].points();
        if (pts.empty())
            continue;
        origin = origin ? std::min(*origin, pts.front().x) : pts.front().x;
        end = std::max(end, pts.back().x);
    }
    const auto time_of = [&](double x) {
        return std::llround((x - origin.value_or(0)) * picoseconds_per_unit);
    };

    // changes[t][wire]: the value the wire has from t on; the last one given for a time wins.
    std::map<long long, std::map<std::size_t, char>> changes;
    for (std::size_t w = 0; w < lines.size(); ++w) {
        const PointList& pts = chart.series[static_cast<std::size_t>(lines[w].series)].points();
        const int lane = lines[w].lane;
        if (pts.empty())
            continue;
        changes[time_of(pts.front().x)][w] = is_high(pts.front(), lane) ? '1' : '0';
        for (std::size_t i = 1; i < pts.size(); ++i)
            changes[time_of(pts[i - 1].x)][w] = is_high(pts[i], lane) ? '1' : '0';
    }

    std::string s = "$version ZEPRA TAVRIN-SPI $end\n";
    s += "$comment " + chart.name + " $end\n";
    s += "$timescale 1 ps $end\n";
    s += "$scope module spi $end\n";
    for (std::size_t w = 0; w < lines.size(); ++w)
        s += "$var wire 1 " + vcd_identifier(w) + " " + lines[w].wire + " $end\n";
    s += "$upscope $end\n";
    s += "$enddefinitions $end\n";

    // A wire whose trace begins after the first point holds its first level from 0.
    std::vector<char> value(lines.size(), 'x');
    for (const auto& [t, at_t] : changes)
        for (const auto& [w, v] : at_t)
            if (value[w] == 'x')
                value[w] = v;
    s += "#0\n$dumpvars\n";
    for (std::size_t w = 0; w < lines.size(); ++w)
        s += std::string(1, value[w]) + vcd_identifier(w) + "\n";
    s += "$end\n";

    long long last_time = 0;
    for (const auto& [t, at_t] : changes) {
        std::string entries;
        for (const auto& [w, v] : at_t)
            if (value[w] != v) {
                value[w] = v;
                entries += std::string(1, v) + vcd_identifier(w) + "\n";
            }
        if (!entries.empty() && t > 0) {
            s += "#" + std::to_string(t) + "\n" + entries;
            last_time = t;
        }
    }
    // The last stretch of every trace lasts up to the last point.
    if (origin && time_of(end) > last_time)
        s += "#" + std::to_string(time_of(end)) + "\n";
    return s;
}

} // namespace tavrin
