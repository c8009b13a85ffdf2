#pragma once

#include "views/trace.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

struct AxisRange {
    double min = 0;
    double max = 1;
    double span() const { return max - min; }
    friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

// Margins in percent: left and right of the chart's width, top and bottom of its height.
struct ChartMargins {
    double top = 0, bottom = 0, left = 0, right = 0;
};

// How the time axis is shown under the plot.
enum class TimeAxisStyle {
    hidden,       // counts bit cells; neither line nor labels
    microseconds, // line and value labels in microseconds
};

// Everything a chart is, apart from its widget: size, axes, series.
struct ChartModel {
    std::string name;
    int width = 0;
    int height = 0;
    AxisRange time_axis;       // changes with zoom, pan and the exchange simulation
    AxisRange start_time_axis; // the range the chart was created with
    AxisRange level_axis;
    // The length of one bit cell on the time axis: 1 where the axis counts bit
    // cells; the bit time T in microseconds on the exchange charts, which start
    // at 1 000 000 bit/s and get T from every simulation.
    double bit_time = 1;
    bool level_axis_line = true; // a 1-pixel line at the plot's left edge
    TimeAxisStyle time_axis_style = TimeAxisStyle::hidden;
    std::optional<Rgb> background; // nullopt: the toolkit's default
    ChartMargins margins;
    bool panning = false;  // right-button drag moves the time axis
    bool zoomable = false; // carries zoom buttons
    // A simulation shown on the chart also sets its time axis (through
    // time_range_steps); otherwise a zoom or pan survives the simulation.
    bool simulation_sets_time_axis = false;
    std::vector<Series> series; // in drawing order
    // Names of the lanes from top to bottom, as the page shows them beside the chart.
    std::vector<std::string> lane_labels;
    // What the chart shows ("Adásvétel szimuláció – Master") and the settings
    // of the simulation it shows ("SPI mód 1, 1 000 000 bps, …"). The recipe
    // names the subject; a simulation sets the settings with its traces, so a
    // saved picture says what was simulated, whatever the controls say since.
    std::string subject;
    std::string settings;
    // A saved picture names the bit cells D7 … D0 over the data line.
    bool bit_captions = false;
};

// The one-line title of a saved picture: the subject and the settings.
std::string chart_title(const ChartModel& chart);

// A bit cell a chart draws: a stretch of its data line that carries a bit.
struct BitCell {
    double from = 0;
    double to = 0;
    friend bool operator==(const BitCell&, const BitCell&) = default;
};

// The bit cells of the first series that carries data bits, D7 first: the
// stretches that end at its points in the data colour. Empty when no series
// carries a bit.
std::vector<BitCell> bit_cells(const ChartModel& chart);

// A waveform chart of the given size with `lanes` lanes on its level axis and
// the time axis starting at `time`; no series yet.
ChartModel waveform_chart_model(std::string name, int width, int height, AxisRange time, double lanes);

// Lane levels: trace k lives in [k, k+1], low at k + 0.1 and high at k + 0.9.
constexpr double lane_low(int lane)
{
    return lane + 0.1;
}
constexpr double lane_high(int lane)
{
    return lane + 0.9;
}

// The lane of a series: series 0 is drawn on the top lane, the last one on lane 0.
int series_lane(const ChartModel& chart, int series);

// A point of a series on its lane: high when above the middle of the lane.
bool is_high(const TracePoint& p, int lane);

// Zoom of the time axis, measured from the current minimum. The span never
// shrinks below a millionth nor grows beyond a million times the start span:
// past those limits a double span underflows or a chart can no longer be
// brought back with the buttons. A refused zoom returns nullopt.
std::optional<AxisRange> zoomed_in(const AxisRange& current, const AxisRange& start);
std::optional<AxisRange> zoomed_out(const AxisRange& current, const AxisRange& start);

// Moves both ends of the range by the same amount.
AxisRange panned(const AxisRange& current, double shift);

// How a simulation moves a time axis to its target range: a maximum below 0 is
// first lifted to 0, then the minimum is set, then the maximum, so that the
// minimum never passes the maximum on the way. Every range the axis takes, in
// order; the last one is the target.
std::vector<AxisRange> time_range_steps(AxisRange current, AxisRange target);

// The pixel rectangle of a plot and the mapping of axis values onto it.
// A degenerate or non-finite span maps everything to the rectangle's start,
// so a chart never divides by zero whatever its axis holds.
struct PlotMapping {
    double left = 0, top = 0, width = 0, height = 0;
    AxisRange x_range;
    AxisRange y_range;

    static PlotMapping for_chart(const ChartModel& chart, double pixel_width, double pixel_height);
    // The rectangle moved to whole pixels, each edge to the nearest one.
    PlotMapping pixel_aligned() const;
    double x_to_pixel(double x) const;
    double y_to_pixel(double y) const;
    double pixel_to_x_shift(double dx_pixels) const; // axis units for a drag of dx pixels
};

// Label text of an exchange chart's time axis: thousands grouped, at least one
// integer digit, exactly two decimals, then "µs". Separators are the locale's.
std::string time_label(double microseconds, const std::string& group_separator,
                       const std::string& decimal_point);

// Evenly spaced label values for an axis range: steps of 1, 2 or 5 times a
// power of ten, at most about max_labels of them.
std::vector<double> tick_values(const AxisRange& range, int max_labels);

// The values of a time axis that carry a label, in ascending order. Both ends
// of the range always do. Between them the labels stand on the bit-cell
// boundaries, at multiples of the bit time, where those lie min_spacing
// pixels apart; at multiples of 2, 5, 10, 20 … bit times where they would
// crowd; and where the view is zoomed in, at multiples of a half, a fifth, a
// tenth … of it. The step never falls below resolution, the smallest
// difference the label text shows. An inner label nearer than min_spacing to
// an end is left out. plot_width is the width of the range in pixels.
std::vector<double> time_label_values(const AxisRange& range, double bit_time, double plot_width,
                                      double min_spacing, double resolution);

} // namespace tavrin
