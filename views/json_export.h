#pragma once

#include "views/chart_model.h"

#include <string>
#include <string_view>

namespace tavrin {

// The version of the layout of every JSON document the program writes. It
// goes up when a field changes its meaning or goes away; new fields may
// appear without it.
inline constexpr int json_format_version = 1;

// JSON pieces. A number is written in the shortest form that reads back as
// the same double; a value JSON cannot hold (infinity, NaN) is written null.
std::string json_number(double value);
std::string json_string(std::string_view utf8_text);
std::string colour_hex(Rgb colour); // "#rrggbb"

// One chart as a JSON object: name, title, time_unit ("us" or "bit_cell"),
// time_axis, level_axis and its series in drawing order, each with its wire
// (or null), lane, lane label, colour, width and points as [x, y, colour or
// null]. The object is written over several lines, each continued line
// indented by `indent` spaces more.
std::string chart_json(const ChartModel& chart, int indent = 0);

} // namespace tavrin
