#pragma once

#include "views/chart_model.h"

#include <string>
#include <vector>

namespace tavrin {

// A series of a chart that is a line of the bus (a series with a wire name),
// with its lane. Markers (sampling, bit changes) are never bus lines.
struct BusLine {
    std::string wire;
    int series = 0;
    int lane = 0;
    friend bool operator==(const BusLine&, const BusLine&) = default;
};

// The bus lines of a chart in the order SCLK, MOSI, MISO, SS, DATA, then any
// other wire, each in its series order.
std::vector<BusLine> bus_lines(const ChartModel& chart);

// The bus lines of a chart as an IEEE 1364 value change dump: timescale 1 ps,
// one 1-bit wire per bus line in the scope "spi", times shifted so that the
// chart's first point is at 0. A point's level holds over the interval that
// ends at its x (the stair rule), so a wire takes it from the previous point's
// x onward. A line without points is dumped as x (unknown).
std::string chart_vcd(const ChartModel& chart, double picoseconds_per_unit = 1e6);

} // namespace tavrin
