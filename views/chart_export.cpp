/*
 * Turns chart models into text: JSON of the axes, series and points, a value change dump of the
 * bus lines, and a box-drawing picture of the traces with bit captions and a time ruler. Bus lines
 * come from matching series names against a fixed wire table and ordering them by wire_order; the
 * dump and the picture both read levels with is_high against the lane from series_lane. The
 * picture maps times to columns with TextGrid, draws each lane with lane_rows and box_char, and
 * places labels through TextRow, which refuses texts that would touch.
 */
#include "views/chart_export.h"

#include "views/chart_specs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <system_error>

namespace tavrin {

std::string json_number(double value)
{
    if (!std::isfinite(value))
        return "null";
    // Readers take "-0" for the integer 0 and lose the sign.
    if (value == 0 && std::signbit(value))
        return "-0.0";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string json_string(std::string_view text)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string s = "\"";
    for (const char ch : text) {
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

// Two lower-case hex digits per channel: r 255, g 0, b 16 give "#ff0010".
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

// Every line is prefixed by `indent` blanks (a negative count gives none) so the object can sit
// inside a larger document; each point is [x, y, colour] with null for a point without colour, and
// no series gives "series": [].
std::string chart_json(const ChartModel& chart, int indent)
{
    const std::string in(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    std::string s = "{\n";
    s += in + "  \"name\": " + json_string(chart.name) + ",\n";
    s += in + "  \"time_axis\": " + axis_json(chart.time_axis) + ",\n";
    s += in + "  \"level_axis\": " + axis_json(chart.level_axis) + ",\n";
    s += in + "  \"series\": [";
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const Series& series = chart.series[i];
        s += i ? ",\n" : "\n";
        s += in + "    {\"name\": " + json_string(series.name()) +
             ", \"colour\": " + json_string(colour_hex(series.colour())) +
             ", \"width\": " + std::to_string(series.line_width()) + ",\n";
        s += in + "     \"points\": [";
        bool first = true;
        for (const TracePoint& p : series.points()) {
            s += first ? "" : ", ";
            first = false;
            s += "[" + json_number(p.x) + ", " + json_number(p.y) + ", " +
                 (p.colour ? json_string(colour_hex(*p.colour)) : std::string("null")) + "]";
        }
        s += "]}";
    }
    s += chart.series.empty() ? "]\n" : "\n" + in + "  ]\n";
    s += in + "}";
    return s;
}

// Lanes count from the bottom: with three series, series 0 has lane 2 and series 2 lane 0, so the
// first series is drawn on top.
int series_lane(const ChartModel& chart, int series)
{
    return static_cast<int>(chart.series.size()) - 1 - series;
}

// The threshold lies halfway up the lane: on lane 2, y 2.9 is high and 2.1 low.
bool is_high(const TracePoint& p, int lane)
{
    return p.y > lane + 0.5;
}

namespace {

// Wires in the order a dump lists them.
constexpr std::string_view wire_order[] = {"SCLK", "MOSI", "MISO", "SS", "DATA"};

std::optional<std::string_view> wire_of(std::string_view series)
{
    // Built once on the first call; std::less<> lets find take the string_view without building a
    // std::string. Modes 0 to 3 each add an _s2 and an _s1 name under their own prefix.
    static const std::map<std::string, std::string_view, std::less<>> wires = [] {
        std::map<std::string, std::string_view, std::less<>> m = {
            {"tav_spi_acssz_s2", "SCLK"},
            {"tav_spi_acssz_s1", "DATA"},
            {"tav_spi_avsz_sorajel", "SCLK"},
            {"tav_spi_avsz_sslavevett", "MOSI"},
            {"tav_spi_avsz_smastervett", "MISO"},
            {"tav_spi_avsz_sslavekivalaszt", "SS"},
            {"tav_spi_avsz_master_sorajel", "SCLK"},
            {"tav_spi_avsz_master_svett", "MISO"},
            {"tav_spi_avsz_slave_sorajel", "SCLK"},
            {"tav_spi_avsz_slave_svett", "MOSI"},
        };
        for (int mode = 0; mode < 4; ++mode) {
            const std::string prefix = "tav_spi_acssz_uzemmod" + std::to_string(mode);
            m.emplace(prefix + "_s2", "SCLK");
            m.emplace(prefix + "_s1", "DATA");
        }
        return m;
    }();
    const auto it = wires.find(series);
    if (it == wires.end())
        return std::nullopt;
    return it->second;
}

// Index in wire_order; a wire not listed ranks 5, after every listed one.
int wire_rank(std::string_view wire)
{
    return static_cast<int>(std::find(std::begin(wire_order), std::end(wire_order), wire) -
                            std::begin(wire_order));
}

// Identifier codes of the dump: printable characters from '!', leaving out
// '#' and '$', which start a time and a keyword.
std::string vcd_identifier(std::size_t index)
{
    // Steps one printable character per index, skipping '#' and '$': index 0 gives '!', 1 gives
    // '"', 2 gives '%'.
    char c = '!';
    for (std::size_t i = 0; i < index; ++i)
        do
            ++c;
        while (c == '#' || c == '$');
    return std::string(1, c);
}

} // namespace

// Series whose names are not in the wire table are left out; stable_sort compares wire rank only,
// so series on the same wire keep their series order.
std::vector<BusLine> bus_lines(const ChartModel& chart)
{
    std::vector<BusLine> lines;
    for (std::size_t i = 0; i < chart.series.size(); ++i)
        if (const auto wire = wire_of(chart.series[i].name()))
            lines.push_back(
                {std::string(*wire), static_cast<int>(i), series_lane(chart, static_cast<int>(i))});
    std::stable_sort(lines.begin(), lines.end(), [](const BusLine& a, const BusLine& b) {
        return wire_rank(a.wire) < wire_rank(b.wire);
    });
    return lines;
}

std::string chart_vcd(const ChartModel& chart, double picoseconds_per_unit)
{
    const std::vector<BusLine> lines = bus_lines(chart);

    // The dump's time 0 is the earliest first point of any bus line and `end` the latest last
    // point; origin stays empty when no bus line has a point.
    std::optional<double> origin;
    double end = 0;
    for (const BusLine& line : lines) {
        const PointList& pts = chart.series[static_cast<std::size_t>(line.series)].points();
        if (pts.empty())
            continue;
        origin = origin ? std::min(*origin, pts.front().x) : pts.front().x;
        end = std::max(end, pts.back().x);
    }
    // Rounded picosecond ticks from the origin, so times that differ only in their last digits
    // share a tick.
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
        // By the stair rule point i's level starts at point i-1's x. The front point's own entry
        // shares that time with the second point's and is overwritten by it, so it only counts for
        // a single-point trace. Example at 1e6 ps per unit, points at x 0, 1, 2 with levels 0, 1,
        // 0: time 0 gets '1', 1000000 gets '0', and the dump ends at #2000000.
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
    // Each wire's value at #0 is its first one in time order; a wire without points stays 'x'.
    for (const auto& [t, at_t] : changes)
        for (const auto& [w, v] : at_t)
            if (value[w] == 'x')
                value[w] = v;
    s += "#0\n$dumpvars\n";
    for (std::size_t w = 0; w < lines.size(); ++w)
        s += std::string(1, value[w]) + vcd_identifier(w) + "\n";
    s += "$end\n";

    long long last_time = 0;
    // Only values that differ from the wire's current one are written and a time without any is
    // omitted; entries at time 0 are already in $dumpvars, so they only update `value`.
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

// The chart's own lane labels count only when there is exactly one per series; otherwise each
// series is labelled with its name.
std::vector<std::string> lane_labels(const ChartModel& chart)
{
    std::vector<std::string> labels = chart.lane_labels;
    if (labels.size() != chart.series.size()) {
        labels.clear();
        for (const Series& series : chart.series)
            labels.push_back(series.name());
    }
    return labels;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "µs" is three bytes and two
// columns.
int text_columns(std::string_view text)
{
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

namespace {

// Where each time of a chart falls among the text columns. Traces whose
// points all lie on a common step (half bit cells) get the same number of
// columns for every step, so equal stretches look equal.
class TextGrid {
public:
    // Finds the smallest gap between distinct point times on the axis, gaps within a billionth of
    // the span counting as one time. If every time is a whole number of such steps from the
    // minimum and each step gets at least two columns, the width shrinks to steps × per_step + 1:
    // span 8, points every 0.5 and 80 columns give 16 steps of 79 / 16 = 4 columns, width 65.
    TextGrid(const ChartModel& chart, int max_width) : range_(chart.time_axis), width_(std::max(max_width, 2))
    {
        const double span = range_.span();
        if (!(span > 0) || !std::isfinite(span))
            return;
        const double tolerance = span * 1e-9;
        std::vector<double> xs = {range_.min, range_.max};
        for (const Series& series : chart.series)
            for (const TracePoint& p : series.points())
                if (p.x >= range_.min - tolerance && p.x <= range_.max + tolerance)
                    xs.push_back(p.x);
        std::sort(xs.begin(), xs.end());
        double step = span;
        for (std::size_t i = 1; i < xs.size(); ++i)
            if (xs[i] - xs[i - 1] > tolerance)
                step = std::min(step, xs[i] - xs[i - 1]);
        const double steps = std::round(span / step);
        const int per_step = steps > 0 ? static_cast<int>((width_ - 1) / steps) : 0;
        const bool on_steps = std::abs(steps * step - span) <= tolerance * 1e3 &&
                              std::all_of(xs.begin(), xs.end(), [&](double x) {
                                  const double n = (x - range_.min) / step;
                                  return std::abs(n - std::round(n)) < 1e-6;
                              });
        if (on_steps && per_step >= 2) {
            step_ = step;
            per_step_ = per_step;
            width_ = static_cast<int>(steps) * per_step + 1;
        }
    }

    int width() const { return width_; }

    // Column of a time, unclamped: times outside the axis fall outside [0, width).
    long long column(double x) const
    {
        const double span = range_.span();
        if (!(span > 0) || !std::isfinite(span) || !std::isfinite(x))
            return 0;
        const double clamped = std::clamp(x, range_.min - span, range_.max + span);
        if (per_step_ > 0)
            return std::llround((clamped - range_.min) / step_) * per_step_;
        return std::llround((clamped - range_.min) / span * (width_ - 1));
    }

private:
    AxisRange range_;
    int width_;
    double step_ = 0;
    int per_step_ = 0;
};

enum Link : unsigned { left = 1, right = 2, up = 4, down = 8 };

// Takes a set of Link flags; a lone left or right still draws a horizontal and a lone up or down a
// vertical, so line ends cut off at the grid edge stay visible, and unlisted sets such as none
// give a blank.
const char* box_char(unsigned links)
{
    switch (links) {
    case left | right:
        return "─";
    case left:
        return "─";
    case right:
        return "─";
    case down | right:
        return "┌";
    case down | left:
        return "┐";
    case down | left | right:
        return "┬";
    case up | right:
        return "└";
    case up | left:
        return "┘";
    case up | left | right:
        return "┴";
    case down:
        return "│";
    case up:
        return "│";
    default:
        return " ";
    }
}

// The two text rows of one lane: high level on top, low level below.
std::pair<std::string, std::string> lane_rows(const Series& series, int lane, const TextGrid& grid)
{
    const int w = grid.width();
    std::vector<unsigned> top(static_cast<std::size_t>(w), 0), bottom(static_cast<std::size_t>(w), 0);
    const auto inside = [w](long long c) { return c >= 0 && c < w; };
    // A segment with x1 == x2 is a level change and links the two rows in its column; any other
    // runs along the row of its end level, clipped to the grid.
    for (const Segment& s : stair_segments(series)) {
        const bool high1 = s.y1 > lane + 0.5;
        const bool high2 = s.y2 > lane + 0.5;
        const long long c1 = grid.column(s.x1);
        const long long c2 = grid.column(s.x2);
        if (s.x1 == s.x2) {
            if (high1 != high2 && inside(c1)) {
                top[static_cast<std::size_t>(c1)] |= down;
                bottom[static_cast<std::size_t>(c1)] |= up;
            }
        } else if (c2 >= 0 && c1 < w) {
            // A column links left unless it is the run's first and right unless it is its last, so
            // ends meeting a level change become corners: a high run ending at column 8 with a
            // fall there gives ┐ on top and └ below, where the low run starts.
            std::vector<unsigned>& row = high2 ? top : bottom;
            const long long from = std::max(c1, 0LL), to = std::min(c2, static_cast<long long>(w - 1));
            for (long long c = from; c <= to; ++c) {
                if (c > c1)
                    row[static_cast<std::size_t>(c)] |= left;
                if (c < c2)
                    row[static_cast<std::size_t>(c)] |= right;
            }
        }
    }
    std::pair<std::string, std::string> rows;
    for (int c = 0; c < w; ++c) {
        rows.first += box_char(top[static_cast<std::size_t>(c)]);
        rows.second += box_char(bottom[static_cast<std::size_t>(c)]);
    }
    return rows;
}

// A row of text columns that texts are written into by column.
class TextRow {
public:
    explicit TextRow(int width) : cells_(static_cast<std::size_t>(std::max(width, 0)), " ") {}

    // Writes a text whose first column is `at`, if it fits and does not touch
    // another text written before (one blank column kept between texts).
    bool place(long long at, std::string_view text)
    {
        // Width and blank neighbours are checked before writing, so a refused text leaves the row
        // unchanged; each cell then takes one whole UTF-8 sequence.
        const int n = text_columns(text);
        const long long w = static_cast<long long>(cells_.size());
        if (at < 0 || at + n > w)
            return false;
        for (long long c = std::max(at - 1, 0LL); c < std::min(at + n + 1, w); ++c)
            if (cells_[static_cast<std::size_t>(c)] != " ")
                return false;
        std::size_t i = 0;
        for (long long c = at; c < at + n; ++c) {
            std::size_t len = 1;
            while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
                ++len;
            cells_[static_cast<std::size_t>(c)] = std::string(text.substr(i, len));
            i += len;
        }
        return true;
    }

    std::string text() const
    {
        std::string s;
        for (const std::string& c : cells_)
            s += c;
        return s;
    }

private:
    std::vector<std::string> cells_;
};

// Six significant digits in the shorter of fixed and scientific form: 0.5 gives "0.5", 1234567
// gives "1.23457e+06".
std::string tick_text(double v)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// Cuts or pads a text to exactly `columns` code points, so labels line up.
std::string fitted(std::string_view text, int columns)
{
    std::string s;
    int n = 0;
    for (std::size_t i = 0; i < text.size() && n < columns;) {
        std::size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
            ++len;
        s += text.substr(i, len);
        i += len;
        ++n;
    }
    s.append(static_cast<std::size_t>(columns - n), ' ');
    return s;
}

// An all-blank text becomes empty, since npos + 1 wraps to 0.
std::string trimmed(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string ruler_label(const ChartModel& chart)
{
    return chart.time_axis_style == TimeAxisStyle::microseconds ? "time (µs)" : "time (bit cells)";
}

// Bit names over the cells of the first series that carries data bits: a
// point in the data colour ends the cell of its bit, D7 first.
std::string bit_caption_row(const ChartModel& chart, const TextGrid& grid)
{
    // Only the first series with data-coloured points is captioned; point 0 is never checked, as
    // no cell ends at it.
    for (const Series& series : chart.series) {
        const PointList& pts = series.points();
        std::vector<std::size_t> bits;
        for (std::size_t i = 1; i < pts.size(); ++i)
            if (pts[i].colour == colour::data)
                bits.push_back(i);
        if (bits.empty())
            continue;
        TextRow row(grid.width());
        for (std::size_t j = 0; j < bits.size(); ++j) {
            const std::string name = "D" + std::to_string(bits.size() - 1 - j);
            const long long c1 = grid.column(pts[bits[j] - 1].x);
            const long long c2 = grid.column(pts[bits[j]].x);
            // Centred in the cell: a cell from column 12 to 20 puts the two-column "D7" at (12 +
            // 20 + 1) / 2 - 1 = 15; a name that would touch the previous one is dropped.
            row.place((c1 + c2 + 1) / 2 - text_columns(name) / 2, name);
        }
        return row.text();
    }
    return {};
}

std::pair<std::string, std::string> ruler_rows(const ChartModel& chart, const TextGrid& grid)
{
    const int w = grid.width();
    // As many ticks as their labels leave room for, two blanks between labels.
    std::vector<double> ticks;
    // Starts at three columns per tick and widens the room to the longest label plus two until the
    // labels fit or the room reaches the row width, asking tick_values for w / room ticks each
    // round.
    for (int room = 3;;) {
        ticks = tick_values(chart.time_axis, std::max(w / room, 1));
        int longest = 0;
        for (const double t : ticks)
            longest = std::max(longest, text_columns(tick_text(t)));
        if (longest + 2 <= room || room >= w)
            break;
        room = longest + 2;
    }
    std::vector<std::string> line(static_cast<std::size_t>(w), "─");
    TextRow labels(w);
    for (const double t : ticks) {
        const long long c = grid.column(t);
        if (c < 0 || c >= w)
            continue;
        line[static_cast<std::size_t>(c)] = "┬";
        const std::string text = tick_text(t);
        const int n = text_columns(text);
        labels.place(std::clamp<long long>(c - n / 2, 0, std::max(w - n, 0)), text);
    }
    std::string ruler;
    for (const std::string& c : line)
        ruler += c;
    return {ruler, labels.text()};
}

} // namespace

std::string chart_text(const std::vector<ChartModel>& charts, int max_columns)
{
    int label_width = 0;
    for (const ChartModel& chart : charts) {
        for (const std::string& label : lane_labels(chart))
            label_width = std::max(label_width, text_columns(label));
        label_width = std::max(label_width, text_columns(ruler_label(chart)));
    }
    // The traces keep at least two thirds of the width; long labels are cut.
    label_width = std::min(label_width, max_columns / 3);
    // One blank column separates labels from plot: 80 columns and a longest label of 30 give
    // labels of 26 and a plot of 53.
    const int plot_width = max_columns - label_width - 1;

    std::string out;
    for (const ChartModel& chart : charts) {
        if (!out.empty())
            out += "\n";
        const TextGrid grid(chart, plot_width);
        const auto line = [&](std::string_view label, const std::string& plot) {
            out += trimmed(fitted(label, label_width) + " " + plot) + "\n";
        };
        out += trimmed(fitted(chart.name, max_columns)) + "\n";
        const std::string captions = bit_caption_row(chart, grid);
        if (!captions.empty())
            line("", captions);
        const std::vector<std::string> labels = lane_labels(chart);
        // Each series takes two rows with its label on the low one and a blank line between
        // series; the ruler and its values close the chart, and charts are separated by a blank
        // line.
        for (std::size_t i = 0; i < chart.series.size(); ++i) {
            const auto [high, low] =
                lane_rows(chart.series[i], series_lane(chart, static_cast<int>(i)), grid);
            if (i > 0)
                out += "\n";
            line("", high);
            line(labels[i], low);
        }
        const auto [ruler, ruler_values] = ruler_rows(chart, grid);
        line(ruler_label(chart), ruler);
        line("", ruler_values);
    }
    return out;
}

} // namespace tavrin
