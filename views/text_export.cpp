/*
 * Draws charts as box-drawing text. chart_text sizes one label column for all charts from their
 * lane and ruler labels. For each chart it builds a TextGrid that maps times to text columns;
 * every row of that chart is built on the grid's width and mapping. lane_rows turns each series'
 * stair segments into link bits per column, which box_char maps to characters. The bit captions
 * and the ruler's values are placed through TextRow, which refuses texts that overlap. Each output
 * line is the fitted label, a space and the plot row, with trailing blanks trimmed.
 */
#include "views/text_export.h"

#include "views/utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavrin {

std::vector<std::string> lane_labels(const ChartModel& chart)
{
    std::vector<std::string> labels = chart.lane_labels;
    // When the counts differ, the series names replace the lane labels, so the result always has
    // one entry per series and chart_text can index it by series.
    if (labels.size() != chart.series.size()) {
        labels.clear();
        for (const Series& series : chart.series)
            labels.push_back(series.name());
    }
    return labels;
}

namespace {

// Where each time of a chart falls among the text columns. Traces whose
// points all lie on a common step (half bit cells) get the same number of
// columns for every step, so equal stretches look equal.
class TextGrid {
public:
    // The width is at least 2, so that width_ - 1, the column of the axis maximum, is positive.
    TextGrid(const ChartModel& chart, int max_width) : range_(chart.time_axis), width_(std::max(max_width, 2))
    {
        const double span = range_.span();
        // An empty, reversed, NaN or infinite span keeps the given width and the proportional
        // mapping; column() then returns 0 for every time.
        if (!(span > 0) || !std::isfinite(span))
            return;
        const double tolerance = span * 1e-9;
        // The axis ends are included, so the step must also fit the distance from each end to the
        // nearest point.
        std::vector<double> xs = {range_.min, range_.max};
        for (const Series& series : chart.series)
            for (const TracePoint& p : series.points())
                if (p.x >= range_.min - tolerance && p.x <= range_.max + tolerance)
                    xs.push_back(p.x);
        std::sort(xs.begin(), xs.end());
        // The step is the smallest gap larger than the tolerance, so duplicate times are ignored.
        // For example, points at 0, 0.5, 1 and 2 on an axis from 0 to 4 give a step of 0.5.
        double step = span;
        for (std::size_t i = 1; i < xs.size(); ++i)
            if (xs[i] - xs[i - 1] > tolerance)
                step = std::min(step, xs[i] - xs[i - 1]);
        // With that example and a width of 60: steps = 8, per_step = int(59 / 8) = 7, and the
        // width becomes 8 × 7 + 1 = 57.
        const double steps = std::round(span / step);
        const int per_step = steps > 0 ? static_cast<int>((width_ - 1) / steps) : 0;
        // Steps are used only if the span is a whole number of steps and every time lies on a
        // multiple of the step from the minimum.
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
        // Clamping to one span beyond either end keeps the rounded value small enough for llround.
        // Far-off times still land outside [0, width).
        const double clamped = std::clamp(x, range_.min - span, range_.max + span);
        if (per_step_ > 0)
            return std::llround((clamped - range_.min) / step_) * per_step_;
        // The proportional mapping puts min at column 0 and max at column width - 1.
        return std::llround((clamped - range_.min) / span * (width_ - 1));
    }

private:
    AxisRange range_;
    int width_;
    double step_ = 0;
    int per_step_ = 0;
};

// The bits say which neighbouring cells a character's line reaches; box_char turns each
// combination into one character.
enum Link : unsigned { left = 1, right = 2, up = 4, down = 8 };

// A lone left or right link still draws a full dash. Any combination not listed here becomes a
// blank.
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
    for (const Segment& s : stair_segments(series)) {
        // A level more than half a unit above the lane's number counts as high.
        const bool high1 = s.y1 > lane + 0.5;
        const bool high2 = s.y2 > lane + 0.5;
        const long long c1 = grid.column(s.x1);
        const long long c2 = grid.column(s.x2);
        // A vertical segment joins the top and bottom cells of its column only when the level
        // really changes; a vertical segment with the same level at both ends draws nothing.
        if (s.x1 == s.x2) {
            if (high1 != high2 && inside(c1)) {
                top[static_cast<std::size_t>(c1)] |= down;
                bottom[static_cast<std::size_t>(c1)] |= up;
            }
        } else if (c2 >= 0 && c1 < w) {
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
    // A negative width gives an empty row, in which every place call fails.
    explicit TextRow(int width) : cells_(static_cast<std::size_t>(std::max(width, 0)), " ") {}

    // Writes a text whose first column is `at`, if it fits and does not touch
    // another text written before (one blank column kept between texts).
    bool place(long long at, std::string_view text)
    {
        const int n = text_columns(text);
        const long long w = static_cast<long long>(cells_.size());
        // A text that would stick out of the row is refused, not cut.
        if (at < 0 || at + n > w)
            return false;
        // The check covers one column on either side, so placed texts always keep a blank between
        // them.
        for (long long c = std::max(at - 1, 0LL); c < std::min(at + n + 1, w); ++c)
            if (cells_[static_cast<std::size_t>(c)] != " ")
                return false;
        // Each column takes one whole UTF-8 code point: continuation bytes (10xxxxxx) stay with
        // their lead byte. This matches text_columns, which counts one column per code point.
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

// Gives the %g form with at most six significant digits, for example 2.5 as "2.5" and 1234567 as
// "1.23457e+06".
std::string tick_text(double v)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// Cuts to `columns` code points, then pads with spaces to exactly that many columns.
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

std::string trimmed(std::string s)
{
    // An all-blank text yields npos + 1 = 0 here, so the whole string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string ruler_label(const ChartModel& chart)
{
    return chart.time_axis_style == TimeAxisStyle::microseconds ? "time (µs)" : "time (bit cells)";
}

// Bit names over the cells of the first series that carries data bits, D7 first.
std::string bit_caption_row(const ChartModel& chart, const TextGrid& grid)
{
    const std::vector<BitCell> cells = bit_cells(chart);
    // With no bit cells the row is empty, and chart_text leaves the caption line out.
    if (cells.empty())
        return {};
    TextRow row(grid.width());
    for (std::size_t j = 0; j < cells.size(); ++j) {
        // Names count down from the first cell, so eight cells are named D7 through D0.
        const std::string name = "D" + std::to_string(cells.size() - 1 - j);
        const long long c1 = grid.column(cells[j].from);
        const long long c2 = grid.column(cells[j].to);
        // The name is centred on the cell's columns. A cell from column 14 to 28 gives (14 + 28 +
        // 1) / 2 = 21, less 1 for "D7", so the name fills columns 20 and 21. Names that do not fit
        // or that crowd a neighbour are dropped.
        row.place((c1 + c2 + 1) / 2 - text_columns(name) / 2, name);
    }
    return row.text();
}

std::pair<std::string, std::string> ruler_rows(const ChartModel& chart, const TextGrid& grid)
{
    const int w = grid.width();
    // As many ticks as their labels leave room for, two blanks between labels.
    std::vector<double> ticks;
    // The loop starts with 3 columns per label. If the longest label plus two blanks needs more
    // room, it asks for fewer ticks with that room. Room only grows, so the loop ends at the
    // latest when room reaches the width.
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
        // Ticks outside the grid get neither a mark nor a label.
        if (c < 0 || c >= w)
            continue;
        line[static_cast<std::size_t>(c)] = "┬";
        const std::string text = tick_text(t);
        const int n = text_columns(text);
        // A label is centred under its tick and pushed inward at the row's ends. If it would touch
        // an earlier label, its tick stays unlabelled.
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
    // The 1 is the space that line() puts between label and plot.
    const int plot_width = max_columns - label_width - 1;

    std::string out;
    for (const ChartModel& chart : charts) {
        if (!out.empty())
            out += "\n";
        // The grid may come out narrower than the plot width, so that every step gets a whole
        // number of columns.
        const TextGrid grid(chart, plot_width);
        const auto line = [&](std::string_view label, const std::string& plot) {
            out += trimmed(fitted(label, label_width) + " " + plot) + "\n";
        };
        // The chart's name gets its own line, cut to the full width.
        out += trimmed(fitted(chart.name, max_columns)) + "\n";
        const std::string captions = bit_caption_row(chart, grid);
        if (!captions.empty())
            line("", captions);
        const std::vector<std::string> labels = lane_labels(chart);
        for (std::size_t i = 0; i < chart.series.size(); ++i) {
            const auto [high, low] =
                lane_rows(chart.series[i], series_lane(chart, static_cast<int>(i)), grid);
            if (i > 0)
                out += "\n";
            // Only the low row carries the lane label; the high row has a blank label.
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
