#pragma once

#include "views/bus_lines.h"
#include "views/chart_model.h"

#include <string>

namespace tavrin {

// The bus lines of a chart as an IEEE 1364 value change dump: timescale 1 ps,
// one 1-bit wire per bus line in the scope "spi", times shifted so that the
// chart's first point is at 0. A point's level holds over the interval that
// ends at its x (the stair rule), so a wire takes it from the previous point's
// x onward. A line without points is dumped as x (unknown).
std::string chart_vcd(const ChartModel& chart, double picoseconds_per_unit = 1e6);

} // namespace tavrin
