#pragma once

#include "views/chart_model.h"

#include <string>

namespace tavrin {

// The bus lines of a chart as a WaveJSON document, which WaveDrom draws as a
// timing diagram: one signal per bus line, named after its wire, in the
// chart's order from the top lane down, with one wave character per half bit
// cell from the first point to the last (the level in the middle of that half
// cell by the stair rule; "." where it stays). Above them the row "bit" names
// the bit cells D7 … D0 the chart draws. The head carries the chart's title,
// the foot what one column stands for. `bit_time` is a bit cell in the
// chart's time units.
std::string chart_wavedrom(const ChartModel& chart, double bit_time);

} // namespace tavrin
