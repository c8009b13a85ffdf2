#pragma once

#include "views/chart_model.h"

#include <string>

namespace tavrin {

// The small chart of a byte value view: one bit-sample series of the byte's
// eight bits, each bit as the level of one bit cell.
ChartModel bit_sample_chart(const std::string& chart_name, const std::string& series_name);

} // namespace tavrin
