/*
 * Builds JSON text by plain string concatenation. The number, string and colour writers are the
 * pieces, and chart_json puts one chart together line by line from them and from the chart's
 * title, lane and label helpers.
 */
#include "views/json_export.h"

#include "views/text_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavrin {

std::string json_number(double value)
{
    if (!std::isfinite(value))
        return "null";
    // Readers take "-0" for the integer 0 and lose the sign.
    if (value == 0 && std::signbit(value))
        return "-0.0";
    char buffer[32];
    // Without a format, to_chars writes the shortest text that reads back as the same double, so
    // 0.1 gives "0.1". 32 bytes hold the longest such text.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string json_string(std::string_view text)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string s = "\"";
    for (const char ch : text) {
        // Taken as unsigned so that the bytes of multi-byte UTF-8 sequences, 0x80 and up, fall
        // past the control test and are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\r':
            s += "\\r";
            break;
        case '\t':
            s += "\\t";
            break;
        default:
            if (c < 0x20) {
                s += "\\u00";
                s += digits[c >> 4];
                s += digits[c & 15];
            } else {
                s += ch;
            }
        }
    }
    s += '"';
    return s;
}

std::string colour_hex(Rgb c)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string s = "#";
    for (const std::uint8_t v : {c.r, c.g, c.b}) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

namespace {
std::string axis_json(const AxisRange& r)
{
    return "{\"min\": " + json_number(r.min) + ", \"max\": " + json_number(r.max) + "}";
}
} // namespace

std::string chart_json(const ChartModel& chart, int indent)
{
    // A negative indent counts as none.
    const std::string in(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    std::string s = "{\n";
    s += in + "  \"name\": " + json_string(chart.name) + ",\n";
    s += in + "  \"title\": " + json_string(chart_title(chart)) + ",\n";
    // Every style other than microseconds is written as "bit_cell".
    s += in + "  \"time_unit\": " +
         (chart.time_axis_style == TimeAxisStyle::microseconds ? "\"us\"" : "\"bit_cell\"") + ",\n";
    s += in + "  \"time_axis\": " + axis_json(chart.time_axis) + ",\n";
    s += in + "  \"level_axis\": " + axis_json(chart.level_axis) + ",\n";
    s += in + "  \"series\": [";
    // labels[i] below relies on there being one label per series, in the same order.
    const std::vector<std::string> labels = lane_labels(chart);
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const Series& series = chart.series[i];
        // The first series starts on a new line, and each later one is preceded by a comma and a
        // line break.
        s += i ? ",\n" : "\n";
        s += in + "    {\"name\": " + json_string(series.name()) +
             ", \"wire\": " + (series.wire().empty() ? std::string("null") : json_string(series.wire())) +
             ", \"lane\": " + std::to_string(series_lane(chart, static_cast<int>(i))) +
             ", \"label\": " + json_string(labels[i]) + ",\n";
        s += in + "     \"colour\": " + json_string(colour_hex(series.colour())) +
             ", \"width\": " + std::to_string(series.line_width()) + ",\n";
        s += in + "     \"points\": [";
        bool first = true;
        for (const TracePoint& p : series.points()) {
            s += first ? "" : ", ";
            first = false;
            // Each point is a three-element array whose colour is null when the point has none of
            // its own.
            s += "[" + json_number(p.x) + ", " + json_number(p.y) + ", " +
                 (p.colour ? json_string(colour_hex(*p.colour)) : std::string("null")) + "]";
        }
        s += "]}";
    }
    // With no series the array closes on the same line as "[]". Otherwise the bracket goes on its
    // own line at the series' outer indent.
    s += chart.series.empty() ? "]\n" : "\n" + in + "  ]\n";
    // The opening brace carries no indent but the closing one does, so the caller puts the object
    // after text already on its line.
    s += in + "}";
    return s;
}

} // namespace tavrin
