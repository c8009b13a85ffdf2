/*
 * Pure geometry and labelling for waveform charts: zoom and pan of the time axis, the order in
 * which a simulation moves an axis, the mapping of axis values onto a pixel rectangle, and the
 * values and text of axis labels. Every function takes values and returns new ones without
 * touching a widget. PlotMapping::for_chart takes its ranges from a ChartModel, and that mapping
 * converts label values, cursor positions and drag distances into pixels. usable_span screens out
 * zero, negative and non-finite spans throughout, so degenerate axes give fallbacks instead of
 * divisions by zero.
 */
#include "views/chart_model.h"

#include <charconv>
#include <cmath>

namespace tavrin {

namespace {
// The factor that bounds zoom relative to the start span: the span stays between start span / 1e6
// and start span × 1e6.
constexpr double zoom_limit = 1e6;

// Only a positive finite number passes; NaN fails the isfinite test.
bool usable_span(double span)
{
    return std::isfinite(span) && span > 0;
}
} // namespace

// Halves the span and keeps the minimum fixed: current {2, 10} gives span 4 and the result {2, 6}.
// The floor uses the absolute start span, so a reversed start range still gives a positive limit.
std::optional<AxisRange> zoomed_in(const AxisRange& current, const AxisRange& start)
{
    const double span = 0.5 * (current.max - current.min);
    const double floor = std::abs(start.span()) / zoom_limit;
    if (!usable_span(span) || span < floor)
        return std::nullopt;
    return AxisRange{current.min, current.min + span};
}

// Doubles the span and keeps the minimum: {2, 6} becomes {2, 10}. It is refused when the doubled
// span overflows to infinity or passes the ceiling.
std::optional<AxisRange> zoomed_out(const AxisRange& current, const AxisRange& start)
{
    const double span = 2.0 * (current.max - current.min);
    const double ceiling = std::abs(start.span()) * zoom_limit;
    if (!usable_span(span) || span > ceiling)
        return std::nullopt;
    return AxisRange{current.min, current.min + span};
}

AxisRange panned(const AxisRange& current, double shift)
{
    // A non-finite shift leaves the range as it was instead of turning both ends into NaN or
    // infinity.
    if (!std::isfinite(shift))
        return current;
    return AxisRange{current.min + shift, current.max + shift};
}

// Traced: current {-5, -2} and target {0, 8} give {-5, 0}, then {0, 0}, then {0, 8}. Current {-1,
// 9} and target {0, 20} skip the lift and give {0, 9}, then {0, 20}.
std::vector<AxisRange> time_range_steps(AxisRange current, AxisRange target)
{
    std::vector<AxisRange> steps;
    if (current.max < 0) {
        current.max = 0;
        steps.push_back(current);
    }
    current.min = target.min;
    steps.push_back(current);
    current.max = target.max;
    steps.push_back(current);
    return steps;
}

// start_time_axis records the creation range, and the zoom limits are measured against it.
ChartModel waveform_chart_model(std::string name, int width, int height, AxisRange time, double lanes)
{
    ChartModel c;
    c.name = std::move(name);
    c.width = width;
    c.height = height;
    c.time_axis = time;
    c.start_time_axis = time;
    c.level_axis = {0, lanes};
    return c;
}

// Joins the two parts with a comma, or gives whichever one is non-empty; both empty gives an empty
// title.
std::string chart_title(const ChartModel& chart)
{
    if (chart.settings.empty())
        return chart.subject;
    return chart.subject.empty() ? chart.settings : chart.subject + ", " + chart.settings;
}

// Within a series, each point in the data colour closes a cell that starts at the previous point's
// x, so the first point can never close one. The loop stops after the first series that yields any
// cells, so later series are never read.
std::vector<BitCell> bit_cells(const ChartModel& chart)
{
    std::vector<BitCell> cells;
    for (const Series& series : chart.series) {
        const PointList& pts = series.points();
        for (std::size_t i = 1; i < pts.size(); ++i)
            if (pts[i].colour == colour::data)
                cells.push_back({pts[i - 1].x, pts[i].x});
        if (!cells.empty())
            break;
    }
    return cells;
}

int series_lane(const ChartModel& chart, int series)
{
    // Reverses the index: with 4 series, series 0 is on lane 3 and series 3 on lane 0.
    return static_cast<int>(chart.series.size()) - 1 - series;
}

bool is_high(const TracePoint& p, int lane)
{
    // A point exactly at the lane's middle counts as low. For lane 2, 2.9 (lane_high) is high and
    // 2.1 (lane_low) is low.
    return p.y > lane + 0.5;
}

// Margins are percentages. A 739-pixel-wide chart with left and right margins of 3 gives left
// 22.17 and width 739 × 0.94 = 694.66.
PlotMapping PlotMapping::for_chart(const ChartModel& chart, double pixel_width, double pixel_height)
{
    PlotMapping m;
    m.left = pixel_width * chart.margins.left / 100.0;
    m.top = pixel_height * chart.margins.top / 100.0;
    m.width = pixel_width * (1.0 - (chart.margins.left + chart.margins.right) / 100.0);
    m.height = pixel_height * (1.0 - (chart.margins.top + chart.margins.bottom) / 100.0);
    m.x_range = chart.time_axis;
    m.y_range = chart.level_axis;
    return m;
}

// The right and bottom edges are rounded, and width and height are then taken from them. This
// keeps the far edge where plain rounding would put it: left 22.17 and width 694.66 give left 22
// and width round(716.83) − 22 = 695.
PlotMapping PlotMapping::pixel_aligned() const
{
    PlotMapping m = *this;
    m.left = std::round(left);
    m.top = std::round(top);
    m.width = std::round(left + width) - m.left;
    m.height = std::round(top + height) - m.top;
    return m;
}

// A plain linear map with no clamping, so values outside x_range land outside the rectangle and
// callers must check the bounds themselves.
double PlotMapping::x_to_pixel(double x) const
{
    const double span = x_range.span();
    if (!usable_span(span) || !std::isfinite(x_range.min))
        return left;
    return left + (x - x_range.min) / span * width;
}

double PlotMapping::y_to_pixel(double y) const
{
    const double span = y_range.span();
    if (!usable_span(span) || !std::isfinite(y_range.min))
        return top + height;
    // Pixel y grows downward, so y_range.min maps to the rectangle's bottom edge and y_range.max
    // to its top.
    return top + height - (y - y_range.min) / span * height;
}

// Scale only, with no offset: a 100-pixel drag across a 700-pixel plot that shows a span of 10 is
// a shift of about 1.43.
double PlotMapping::pixel_to_x_shift(double dx_pixels) const
{
    const double span = x_range.span();
    if (!usable_span(span) || width <= 0)
        return 0;
    return dx_pixels / width * span;
}

std::string time_label(double microseconds, const std::string& group_separator,
                       const std::string& decimal_point)
{
    // A non-finite value gives the bare unit with no digits.
    if (!std::isfinite(microseconds))
        return "µs";
    // to_chars, not printf: printf follows the C locale, which Qt sets from the
    // environment, and would write a decimal comma where a point is looked for.
    // The buffer holds the 309 integer digits of the largest double.
    char buf[400];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, std::abs(microseconds), std::chars_format::fixed, 2);
    std::string digits(buf, result.ptr);
    // Fixed format with precision 2 always writes a point, so dot is always found. Example:
    // -1234.567 with separator " " and point "." becomes "-1 234.57µs".
    const auto dot = digits.find('.');
    std::string integer = digits.substr(0, dot);
    const std::string fraction = digits.substr(dot + 1);
    std::string grouped;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: for
        // "1234" it goes before the 2.
        if (i > 0 && (n - i) % 3 == 0)
            grouped += group_separator;
        grouped += integer[i];
    }
    // "-0.00" would only confuse a learner: a value that rounds to zero has no sign.
    const bool negative = microseconds < 0 && digits != "0.00";
    return (negative ? "-" : "") + grouped + decimal_point + fraction + "µs";
}

std::vector<double> tick_values(const AxisRange& range, int max_labels)
{
    std::vector<double> ticks;
    const double span = range.span();
    if (!usable_span(span) || max_labels < 1 || !std::isfinite(range.min))
        return ticks;
    // Example: range {0, 10} with 4 labels gives raw 2.5 and magnitude 1. Factors 1 and 2 fall
    // short and 5 is taken, so the ticks are 0, 5 and 10.
    const double raw = span / max_labels;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        step = f * magnitude;
        if (step >= raw)
            break;
    }
    if (!usable_span(step))
        return ticks;
    // -0.3 / 0.1 is a hair above -3 in doubles; without the tolerance the
    // label at the minimum itself would be lost.
    const double first = std::ceil(range.min / step - 1e-9);
    // The count bound only caps the loop; the range end is what normally stops it.
    for (int i = 0; i <= max_labels + 1; ++i) {
        const double v = (first + i) * step;
        if (v > range.max + step * 1e-9)
            break;
        // Snaps rounding residue near zero to an exact 0 so that no "-0" or tiny value is shown.
        ticks.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    }
    return ticks;
}

namespace {

// The smallest of unit × {1, 2, 5} × 10^k, for whole k, that is at least wanted.
double label_step(double unit, double wanted)
{
    // Example: unit 0.125 and wanted 0.6 give ratio 4.8 and k = 0; 1 and 2 fall short, so the
    // result is 0.125 × 5 = 0.625. The loop always ends, because at k + 1 the power alone already
    // exceeds the ratio.
    const double ratio = wanted / unit;
    if (!usable_span(ratio))
        return unit;
    // 10^0 is exact, so a step of one bit time is the bit time itself and its
    // multiples fall on the very values the simulation puts on the axis.
    for (int k = static_cast<int>(std::floor(std::log10(ratio)));; ++k) {
        const double power = std::pow(10.0, k);
        for (double m : {1.0, 2.0, 5.0})
            if (m * power >= ratio)
                return unit * (m * power);
    }
}

} // namespace

std::vector<double> time_label_values(const AxisRange& range, double bit_time, double plot_width,
                                      double min_spacing, double resolution)
{
    std::vector<double> values;
    // A reversed or non-finite range gets no labels. A zero span gets only its minimum.
    if (!std::isfinite(range.min) || !std::isfinite(range.max) || range.max < range.min)
        return values;
    values.push_back(range.min);
    const double span = range.span();
    if (!usable_span(span))
        return values;
    // Without a usable bit time, steps are counted in whole axis units.
    const double unit = usable_span(bit_time) ? bit_time : 1.0;
    // Example: range {0, 8}, bit time 1, width 700, spacing 40 and resolution 0.01 give near ≈
    // 0.457 and a step of 0.5. The labels are 0, 0.5, …, 7.5, then 8, with 8 appearing only as the
    // range end.
    const double per_pixel = span / plot_width;
    if (usable_span(per_pixel) && usable_span(min_spacing)) {
        const double near = min_spacing * per_pixel;
        const double step = label_step(unit, std::max(near, std::isfinite(resolution) ? resolution : 0.0));
        const double first = std::ceil(range.min / step);
        const double last = std::floor(range.max / step);
        // The step keeps the labels min_spacing apart, so there are at most
        // as many as fit across the plot; the bound only guards the loop.
        if (usable_span(step) && last - first < plot_width / min_spacing + 2) {
            const auto count = static_cast<long long>(last - first);
            for (long long i = 0; i <= count; ++i) {
                const double v = (first + static_cast<double>(i)) * step;
                // Inner values closer than near to either end are skipped. The ascending test
                // keeps a multiple equal to the minimum from being added a second time.
                if (v - range.min >= near && range.max - v >= near && v > values.back())
                    values.push_back(v == 0 ? 0.0 : v);
            }
        }
    }
    values.push_back(range.max);
    return values;
}

} // namespace tavrin
