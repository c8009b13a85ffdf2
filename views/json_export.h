#pragma once

#include "views/chart_model.h"

#include <string>
#include <string_view>

namespace tavrin {

// JSON pieces. A number is written in the shortest form that reads back as
// the same double; a value JSON cannot hold (infinity, NaN) is written null.
std::string json_number(double value);
std::string json_string(std::string_view utf8_text);
std::string colour_hex(Rgb colour); // "#rrggbb"

// One chart as a JSON object: name, time_axis, level_axis and its series in
// drawing order, each point as [x, y, colour or null]. The object is written
// over several lines, each continued line indented by `indent` spaces more.
std::string chart_json(const ChartModel& chart, int indent = 0);

} // namespace tavrin
