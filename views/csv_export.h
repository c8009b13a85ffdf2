#pragma once

#include "views/chart_model.h"

#include <string>

namespace tavrin {

// The bus lines of a chart as a logic analyser exports them: a header
// "time_us,SCLK,…" naming the lines in the order of bus_lines, then one row
// per instant at which a level changes, its time in microseconds followed by
// the level of every line (0 or 1; empty for a line without points). The
// first row, at the first point, gives every level; the last, at the last
// point, closes the final stretch. Times are the chart's own times scaled by
// microseconds_per_unit, in the shortest form that reads back as the same
// double; instants less than a picosecond apart are one row.
std::string chart_csv(const ChartModel& chart, double microseconds_per_unit);

} // namespace tavrin
